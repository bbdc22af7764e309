-- The sauce dispenser's spout arm: at rest over the bottle (frame 1); it
-- rises and comes down to clink on the bottle's rim at frame 24 (DoAnim).
local kit = include("rigs/machinekit.lua")
local d = include("rigs/dispenser.lua")
local frames = { { name = "rest", body = d.arm(0) } }
for i = 2, 24 do
  local t = (i - 2) / 22
  local lift = (t < 0.5) and (t * 2 * 50) or ((1 - t) * 2 * 50)
  frames[i] = { name = "swing" .. i, body = d.arm(lift) }
end
return kit.sheet({ -24, -128, 26, -54 }, frames,
  { script = kit.func("DoAnim", kit.run(2, 24) .. ",24,24") .. kit.func("Reverse", kit.run(24, 2) .. ",1"),
    contract = { frames = 24 } })
