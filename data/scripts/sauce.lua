-- A sauce dispenser station's definition: the station (stationType 6) with
-- its one machine "sauce". Every part is drawn in the machine's own space
-- (origin at the middle of its foot), so all sit at x = y = 0, except the
-- "bottle", the template of every bottle handed out, which stands in the
-- alcove at (0, -32) and looks as the customers order it. The fill gauge
-- "static_fill" / "anim_fill" (frames 0-11 the level rising while the
-- cooldown runs, 12 ready, 13 a refill due; Reverse drains it into the
-- bottle), the spout arm "static_dispenser" / "anim_dispenser" (DoAnim:
-- it clinks on the bottle at frame 23), the tank cap "static_top" /
-- "anim_top" and the stream "anim_spray" (DoSauceFill).
-- The work animations play at the machine's frame delay.
--
-- Used as: stations.station_sauce = dofile("scripts/sauce.lua")
local base = "machines/sauce/"

local function sheet(name)
  return { { file = base .. name } }
end

local children = {
  bottle = { layer = 2, visible = false, x = 0, y = -32,
    assets = { bottle = { anim = false, regX = 16, regY = 16, { file = "customers/sauce.png" } } } },
  static_fill = { layer = 1, assets = { gauge = sheet("gauge") } },
  anim_fill = { layer = 1, visible = false, assets = { gauge = sheet("gauge") } },
  static_dispenser = { layer = 3, assets = { arm = sheet("arm") } },
  anim_dispenser = { layer = 3, visible = false, assets = { arm = sheet("arm") } },
  static_top = { layer = 1, assets = { cap = sheet("cap") } },
  anim_top = { layer = 1, visible = false, assets = { cap = sheet("cap") } },
  anim_spray = { layer = 3, visible = false, assets = { stream = sheet("stream") } },
}

return {
  stationType = 6,
  machines = {
    sauce = {
      stationType = 6,
      assets = { base = sheet("body") },
      children = children,
    },
  },
}
