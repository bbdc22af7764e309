-- The pump at work: the feed tube down, the ingredient dropping into the
-- bucket and the pump wheel turning (DoAnim, looped by the machine).
local kit = include("rigs/machinekit.lua")
local ing = include("rigs/ingredient.lua")
local frames = {}
for i = 1, 4 do
  frames[i] = { name = "pump" .. i,
    body = ing.tubepart(ing.tube) .. ing.dropspart((i - 1) * 4) .. ing.wheelpart((i - 1) * 22.5) }
end
return kit.sheet({ -40, -134, 40, -56 }, frames,
  { script = kit.func("DoAnim", kit.run(1, 4)), contract = { frames = 4 } })
