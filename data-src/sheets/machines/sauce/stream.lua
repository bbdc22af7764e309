-- The sauce running from the spout into the bottle.
local kit = include("rigs/machinekit.lua")
local d = include("rigs/dispenser.lua")
local frames = {}
for i = 1, 6 do
  frames[i] = { name = "run" .. i, body = d.stream("sauce", (i - 1) * 2) }
end
local name = ("sauce" == "sauce") and "DoSauceFill" or "DoDrinkFill"
return kit.sheet({ -6, -60, 6, -38 }, frames,
  { script = kit.func(name, kit.run(1, 6) .. "," .. kit.run(1, 6) .. ",1") .. kit.func("DoAnim", kit.run(1, 6)),
    contract = { frames = 6 } })
