-- The topping sprinkled from the nozzle onto the chocolate (DoParticles).
local kit = include("rigs/machinekit.lua")
local top = include("rigs/topping.lua")
local frames = {}
for i = 1, 12 do
  frames[i] = { name = "fall" .. i, body = top.particles(i / 8) }
end
return kit.sheet({ -24, -126, 24, -30 }, frames,
  { script = kit.func("DoParticles", kit.run(1, 12)) .. kit.func("DoAnim", kit.run(1, 12)),
    contract = { frames = 12 } })
