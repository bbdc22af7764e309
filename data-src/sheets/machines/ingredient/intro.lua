-- The feed tube coming down from the nozzle to the bucket (DoAnim) and
-- going back up (Reverse).
local kit = include("rigs/machinekit.lua")
local ing = include("rigs/ingredient.lua")
local frames = {}
for i = 1, 5 do
  frames[i] = { name = "down" .. i, body = ing.tubepart(math.floor(ing.tube * i / 5)) .. ing.wheelpart(0) }
end
return kit.sheet({ -40, -134, 40, -60 }, frames, { script = ing.workscript, contract = { frames = 5 } })
