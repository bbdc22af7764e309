-- The mixer's robot arm: folded up against the column (frame 1) to
-- stretched over the bucket (frame 4). DoAnim swings it in, Reverse back.
local m = include("rigs/mixer.lua")
local angles = { -80, -55, -25, 0 }
local frames, parts = {}, {}
for i, a in ipairs(angles) do
  parts["arm" .. i] = { svg = m.armpart(a), pivot = { 66, 66 } }
  frames[i] = { name = "swing" .. i, box = { -62, -206, 10, -126 },
    draw = { { "arm" .. i, x = m.shoulder[1], y = m.shoulder[2] } } }
end
return {
  padding = 2,
  parts = parts,
  frames = frames,
  script = m.workscript,
  contract = { frames = 4 },
}
