-- The sauce dispenser's tank cap: frame 2 at rest, frame 3 filling (the
-- lamp lit), frames 4-6 the valve wheel turning; DoAnim opens the valve
-- while the arm moves, Reverse closes it.
local kit = include("rigs/machinekit.lua")
local d = include("rigs/dispenser.lua")
local frames = {
  { name = "closed", body = d.cap("sauce", 0, false) },
  { name = "rest", body = d.cap("sauce", 0, false) },
  { name = "open", body = d.cap("sauce", 90, true) },
  { name = "turn1", body = d.cap("sauce", 22, false) },
  { name = "turn2", body = d.cap("sauce", 45, false) },
  { name = "turn3", body = d.cap("sauce", 67, false) },
}
local spin = {}
for i = 1, 9 do spin[i] = "4,5,6" end
return kit.sheet({ -26, -188, 26, -148 }, frames,
  { script = kit.func("DoAnim", "1," .. table.concat(spin, ",") .. ",3")
          .. kit.func("Reverse", "3,6,5,4,6,5,4,6,5,4,2"),
    contract = { frames = 6 } })
