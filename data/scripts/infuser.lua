-- An infuser station's definition: the station (stationType 7) with its one
-- machine "infuser". Every part is drawn in the machine's own space (origin
-- at the middle of its foot), so all sit at x = y = 0: the body "base" (its
-- back, hidden while it works) with the anchors "bucket" (on the funnel at
-- the top) and "chocolate" (the tray), the cabinet "static_base" /
-- "anim_base" (DoAnim: bubbling; its end ends the work), the glass dome
-- "static_top" / "anim_top_working" (DoAnim: the infusion swirls round the
-- chocolate riding at its anchor "chocolate", then unlock()) and the trap
-- door "anim_door" (DoDoor: it opens and calls drop()). The option buttons
-- "button1".."button3" stand above the funnel; their ids 0-2 are the
-- infusions (caramel, strawberry, lemon), each with the assets "button"
-- and "icon".
-- The work animations play at the machine's frame delay.
--
-- Used as: stations.station_infuser = dofile("scripts/infuser.lua")
local base = "machines/infuser/"

local function sheet(name)
  return { { file = base .. name } }
end

local flavours = { "caramel", "strawberry", "lemon" }
local icons = { anim = false, regX = 10, regY = 10 }
for i, name in ipairs(flavours) do
  table.insert(icons, { state = name, file = base .. "icon_" .. (i - 1) .. ".png" })
end

local selections = {}
for i, name in ipairs(flavours) do
  selections["button" .. i] = {
    id = i - 1, icon = name, x = (i - 2) * 22, y = -178, layer = 10,
    assets = {
      button = { anim = false, regX = 15, regY = 15, { file = "machines/mixer/button.png" } },
      icon = icons,
    },
  }
end

return {
  stationType = 7,
  machines = {
    infuser = {
      stationType = 7,
      assets = { base = sheet("body") },
      selections = selections,
      children = {
        static_base = { layer = 1, assets = { base = sheet("base") } },
        anim_base = { layer = 1, visible = false, assets = { base = sheet("base") } },
        static_top = { layer = 1, assets = { top = sheet("top") } },
        anim_top_working = { layer = 1, visible = false, assets = { top = sheet("top") } },
        anim_door = { layer = 3, visible = false, assets = { door = sheet("door") } },
      },
    },
  },
}
