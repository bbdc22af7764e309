-- The conveyor belt, drawn in the shop's pixels (the station stands at
-- 0, 0): frame 1 at rest; DoAnim runs the slats on by one slat (played as
-- a chocolate is put on).
local s = include("rigs/special.lua")
local b = s.beltbox
local frames, parts = {}, {}
for i = 1, 4 do
  parts["belt" .. i] = { svg = s.beltpart((i - 1) / 4) }
  frames[i] = { name = "belt" .. i, box = b, draw = { { "belt" .. i, x = b[1], y = b[2] } } }
end
return {
  padding = 2,
  parts = parts,
  frames = frames,
  script = "function DoAnim() delay(getdelay()); frames{2,3,4,1,2,3,4,1}; end",
  contract = { frames = 4 },
}
