-- A topping machine station's definition: the station (stationType 5) with
-- its one machine "topping". Every part is drawn in the machine's own space
-- (origin at the middle of its foot), so all sit at x = y = 0: the body
-- "base" with the anchor "chocolate" on its dish, the hopper at rest
-- "static_funnel" and at work "anim_funnel" (DoAnim: it shakes while its
-- crank turns), and "anim_particles" (DoParticles: the topping falling on
-- the chocolate). The option buttons "button1".."button3" stand above the
-- hopper; their ids 0-2 are the toppings (cream drizzle, sprinkles,
-- cherry), each with the assets "button" and "icon".
-- The buttons (30 px) stand 176 px above the foot, so with the foot at the
-- back wall (y 258) they stay clear of the level display along the top of
-- the shop (its lower edge at y 62).
-- The work animations play at the machine's frame delay.
--
-- Used as: stations.station_topping = dofile("scripts/topping.lua")
local base = "machines/topping/"

local function sheet(name)
  return { { file = base .. name } }
end

local toppings = { "drizzle", "sprinkles", "cherry" }
local icons = { anim = false, regX = 10, regY = 10 }
for i, name in ipairs(toppings) do
  table.insert(icons, { state = name, file = base .. "icon_" .. (i - 1) .. ".png" })
end

local selections = {}
for i, name in ipairs(toppings) do
  selections["button" .. i] = {
    id = i - 1, icon = name, x = (i - 2) * 22, y = -176, layer = 10,
    assets = {
      button = { anim = false, regX = 15, regY = 15, { file = "machines/mixer/button.png" } },
      icon = icons,
    },
  }
end

return {
  stationType = 5,
  machines = {
    topping = {
      stationType = 5,
      assets = { base = sheet("base") },
      selections = selections,
      children = {
        static_funnel = { layer = 2, assets = { funnel = sheet("funnel") } },
        anim_funnel = { layer = 2, visible = false, assets = { funnel = sheet("funnel") } },
        anim_particles = { layer = 3, visible = false, assets = { particles = sheet("particles") } },
      },
    },
  },
}
