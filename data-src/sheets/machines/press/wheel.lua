-- The drive wheel: one turn in eight frames for every mix's function.
local p = include("rigs/press.lua")
local box = { 40, -196, 84, -152 }
local frames, parts = {}, {}
for i = 1, 8 do
  parts["r" .. i] = { svg = p.wheelpart((i - 1) * 45) }
  frames[i] = { name = "turn" .. i, box = box, draw = { { "r" .. i, x = 40, y = -196 } } }
end
return {
  padding = 2,
  parts = parts,
  frames = frames,
  script = p.workscript({ "DoAnim", "DoAnim_0", "DoAnim_1", "DoAnim_2" }, 8),
  contract = { frames = 8 },
}
