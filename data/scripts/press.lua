-- A press station's definition: the station (stationType 4) with its one
-- machine "press". Every part of the press is drawn in the machine's own
-- space (origin at the middle of its foot), so all sit at x = y = 0: the
-- body "base" with the anchors "bucket" (where the bucket stands on the
-- mould) and "chocolate" (the tray), the work animations "anim_fill"
-- (DoAnim_<mix>, the bucket pouring), "anim_door" (DoDoor, the trap door
-- opening), "anim_largeweight" and "anim_wheel" (DoAnim_<mix>, the stamp),
-- hidden until they play, and their resting looks "static_door",
-- "static_largeweight" and "static_wheel", hidden while the stamp plays.
-- The option buttons "button1".."button3" stand on the crossbar (below the
-- shop's display bar, which would hide and catch them higher up); their
-- ids 0-2 are the shapes (bar, truffle, novelty); each has the assets
-- "button" and "icon" (the shape in dark chocolate).
-- The work animations play at the machine's frame delay.
--
-- Used as: stations.station_press = dofile("scripts/press.lua")
local base = "machines/press/"

local function sheet(name)
  return { { file = base .. name } }
end

local shapes = { "bar", "truffle", "novelty" }
local buttonX = { -40, 0, 40 }

local icons = { anim = false, regX = 24, regY = 26,
  { state = "bar", file = "chocolates/bar_dark.png" },
  { state = "truffle", file = "chocolates/truffle_dark.png" },
  { state = "novelty", file = "chocolates/novelty_dark.png" },
}

local selections = {}
for i, shape in ipairs(shapes) do
  selections["button" .. i] = {
    id = i - 1, icon = shape, x = buttonX[i], y = -178, layer = 10,
    assets = {
      button = { anim = false, regX = 15, regY = 15, { file = "machines/mixer/button.png" } },
      icon = icons,
    },
  }
end

local children = {
  anim_fill = { layer = 1, visible = false, assets = { fill = sheet("fill") } },
  anim_door = { layer = 2, visible = false, assets = { door = sheet("door") } },
  anim_largeweight = { layer = 3, visible = false, assets = { weight = sheet("weight") } },
  anim_wheel = { layer = 4, visible = false, assets = { wheel = sheet("wheel") } },
  static_door = { layer = 2, assets = { door = sheet("door") } },
  static_largeweight = { layer = 3, assets = { weight = sheet("weight") } },
  static_wheel = { layer = 4, assets = { wheel = sheet("wheel") } },
}

return {
  stationType = 4,
  machines = {
    press = {
      stationType = 4,
      assets = { base = sheet("base") },
      selections = selections,
      children = children,
    },
  },
}
