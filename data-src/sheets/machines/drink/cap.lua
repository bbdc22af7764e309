-- The drink dispenser's tank cap with its pressure dial: frames 1-28 the
-- needle rising while the valve turns (DoAnim; Reverse back), frame 29 at
-- rest, frame 30 filling (the lamp lit).
local kit = include("rigs/machinekit.lua")
local d = include("rigs/dispenser.lua")
local frames = {}
for i = 1, 28 do
  local t = (i - 1) / 27
  frames[i] = { name = "rise" .. i, body = d.cap("drink", t * 360, false) .. d.dial(-120 + 240 * t) }
end
frames[29] = { name = "rest", body = d.cap("drink", 0, false) .. d.dial(-120) }
frames[30] = { name = "open", body = d.cap("drink", 90, true) .. d.dial(100) }
return kit.sheet({ -26, -188, 26, -148 }, frames,
  { script = kit.func("DoAnim", kit.run(1, 28) .. ",28,28") .. kit.func("Reverse", kit.run(28, 1) .. ",29"),
    contract = { frames = 30 } })
