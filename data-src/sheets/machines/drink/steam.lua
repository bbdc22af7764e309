-- Steam over the drink dispenser's cap while it fills (DoDrinkSteam,
-- looped by the machine).
local kit = include("rigs/machinekit.lua")
local d = include("rigs/dispenser.lua")
local frames = {}
for i = 1, 6 do
  frames[i] = { name = "puff" .. i, body = d.steam(i - 1) }
end
return kit.sheet({ -4, -206, 22, -160 }, frames,
  { script = kit.func("DoDrinkSteam", kit.run(1, 6)) .. kit.func("DoAnim", kit.run(1, 6)), contract = { frames = 6 } })
