-- The shop's "chocolates" table: one template per chocolate layer, keyed by
-- shape ("barType": 0 bar, 1 truffle, 2 novelty, 3 infusion; -1 the
-- bucket), layer ("layerType": 0 bucket, 1 ingredient, 2 chocolate,
-- 3 infusion, 4 topping) and option (the mix for the chocolate layer: 0 dark,
-- 1 milk, 2 white). Every picture is 48 x 48 and centred on the chocolate's
-- position; "layer" orders a chocolate's layers: the ingredient lies on the
-- shape, the filling and the topping above.
--
-- The bucket (-1, 0, 0) has the child "icon" with the asset "choc" (one
-- state per mix, "option_0" .. "option_2", and "default") and the asset
-- "overlay" (the stirred-in ingredient, "option_0" .. "option_2").
--
-- Used as: chocolates = dofile("scripts/chocolates.lua")
local shapes = { [0] = "bar", "truffle", "novelty", "infusion" }
local mixes = { [0] = "dark", "milk", "white" }

local function picture(file)
  return { anim = false, regX = 24, regY = 26, { file = "chocolates/" .. file .. ".png" } }
end

local function states(prefix, names)
  local asset = { anim = false, regX = 8, regY = 8 }
  for state, file in pairs(names) do
    table.insert(asset, { state = state, file = "chocolates/" .. prefix .. file .. ".png" })
  end
  return asset
end

local chocolates = {
  bucket = {
    barType = -1, layerType = 0, option = 0, layer = 0,
    assets = { pot = picture("bucket") },
    children = {
      icon = {
        name = "icon", visible = false, y = 4, layer = 1,
        assets = {
          choc = states("icon_choc_", { option_0 = "0", option_1 = "1", option_2 = "2", default = "default" }),
          overlay = states("icon_overlay_", { option_0 = "0", option_1 = "1", option_2 = "2" }),
        },
      },
    },
  },
}

for shape = 0, 3 do
  local name = shapes[shape]
  for option = 0, 2 do
    chocolates[name .. "_" .. mixes[option]] = {
      barType = shape, layerType = 2, option = option, layer = 1,
      assets = { shape = picture(name .. "_" .. mixes[option]) },
    }
    chocolates[name .. "_topping_" .. option] = {
      barType = shape, layerType = 4, option = option, layer = 4,
      assets = { topping = picture("topping_" .. name .. "_" .. option) },
    }
    if shape < 3 then
      chocolates[name .. "_ingredient_" .. option] = {
        barType = shape, layerType = 1, option = option, layer = 2,
        assets = { ingredient = picture("ingredient_" .. name .. "_" .. option) },
      }
    else
      chocolates["filling_" .. option] = {
        barType = 3, layerType = 3, option = option, layer = 3,
        assets = { filling = picture("filling_" .. option) },
      }
    end
  end
end

return chocolates
