-- The drink dispenser's fill gauge: frames 1-12 the level rising, 13 full
-- and ready (green), 14 full with a refill due (amber); Reverse drains it
-- into the bottle.
local kit = include("rigs/machinekit.lua")
local d = include("rigs/dispenser.lua")
local frames = {}
for i = 1, 12 do
  frames[i] = { name = "level" .. i, body = d.gauge("drink", (i - 1) / 12) }
end
frames[13] = { name = "ready", body = d.gauge("drink", 1, kit.mint) }
frames[14] = { name = "due", body = d.gauge("drink", 1, kit.lemon) }
return kit.sheet({ 12, -142, 24, -66 }, frames,
  { script = kit.func("DoAnim", kit.run(1, 14)) .. kit.func("Reverse", kit.run(13, 1)), contract = { frames = 14 } })
