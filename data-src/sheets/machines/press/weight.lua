-- The stamping weight: it falls (frames 1-5), lands on frame 6 (frame 5
-- 0-based, the impact), calls unlock() and rises again (frames 7-9). Each
-- mix has its own function DoAnim_<mix>; the motion is the same.
local p = include("rigs/press.lua")
local drops = { 0, 10, 24, 40, 56, 62, 48, 24, 0 }
local box = { -40, -180, 40, -40 }
local frames, parts = {}, {}
for i, d in ipairs(drops) do
  parts["w" .. i] = { svg = p.weightpart(d) }
  frames[i] = { name = "stamp" .. i, box = box, draw = { { "w" .. i, x = -40, y = -180 } } }
end
local lines = {}
for mix = 0, 2 do
  lines[#lines + 1] = string.format(
    "function DoAnim_%d() delay(getdelay()); frames{1,2,3,4,5,6}; unlock(); frames{7,8,9}; end", mix)
end
return {
  padding = 2,
  parts = parts,
  frames = frames,
  script = table.concat(lines, "\n") .. "\nfunction DoAnim() DoAnim_0() end",
  contract = { frames = 9 },
}
