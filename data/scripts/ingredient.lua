-- An ingredient machine station's definition: the station (stationType 3)
-- with its one machine "ingredient". Every part is drawn in the machine's
-- own space (origin at the middle of its foot), so the body and the work
-- animations sit at x = y = 0: the body "base" with the anchor
-- "chocolate" where the bucket waits on the counter, "anim_intro" (the
-- feed tube coming down, DoAnim, and going up, Reverse) and "anim_pump"
-- (the ingredient dropping in, DoAnim looped). The jars "static_top1",
-- "static_top2" (still) and "anim_top1", "anim_top2" (lids lifting) stand
-- on the shelf; their asset "anim" has the states "default" and
-- "upgrade1".."upgrade3", the look of the highest ingredient unlocked.
-- The option buttons "button1".."button3" stand above the jars; their ids
-- 0-2 are the ingredients (nuts, strawberry, mint), each with the assets
-- "button" and "icon" (the ingredient as the bucket shows it).
-- The buttons (30 px) stand 176 px above the foot, so with the foot at the
-- back wall (y 258) they stay clear of the level display along the top of
-- the shop (its lower edge at y 62).
-- The work animations play at the machine's frame delay.
--
-- Used as: stations.station_ingredient = dofile("scripts/ingredient.lua")
local base = "machines/ingredient/"

local function sheet(name)
  return { { file = base .. name } }
end

local function jars()
  local asset = { { file = base .. "jar_default" } }
  for _, state in ipairs({ "default", "upgrade1", "upgrade2", "upgrade3" }) do
    table.insert(asset, { state = state, file = base .. "jar_" .. state })
  end
  return asset
end

local ingredients = { "nuts", "strawberry", "mint" }
local icons = { anim = false, regX = 8, regY = 8 }
for i, name in ipairs(ingredients) do
  table.insert(icons, { state = name, file = "chocolates/icon_overlay_" .. (i - 1) .. ".png" })
end

local selections = {}
for i, name in ipairs(ingredients) do
  selections["button" .. i] = {
    id = i - 1, icon = name, x = (i - 2) * 22, y = -176, layer = 10,
    assets = {
      button = { anim = false, regX = 15, regY = 15, { file = "machines/mixer/button.png" } },
      icon = icons,
    },
  }
end

local children = {
  anim_intro = { layer = 2, visible = false, assets = { intro = sheet("intro") } },
  anim_pump = { layer = 2, visible = false, assets = { pump = sheet("pump") } },
}
for i, x in ipairs({ -15, 15 }) do
  children["static_top" .. i] = { layer = 3, x = x, y = -134, assets = { anim = jars() } }
  children["anim_top" .. i] = { layer = 3, x = x, y = -134, visible = false, assets = { anim = jars() } }
end

return {
  stationType = 3,
  machines = {
    ingredient = {
      stationType = 3,
      assets = { base = sheet("base") },
      selections = selections,
      children = children,
    },
  },
}
