-- An ingredient jar in the look "default": closed (frame 1), its lid
-- lifting (DoAnim) and closing (Reverse).
local kit = include("rigs/machinekit.lua")
local ing = include("rigs/ingredient.lua")
local frames = {}
for i, open in ipairs({ 0, 15, 35, 55, 70 }) do
  frames[i] = { name = "lid" .. i, body = ing.jar("default", open) }
end
return kit.sheet({ -16, -54, 24, 2 }, frames, { script = ing.workscript, contract = { frames = 5 } })
