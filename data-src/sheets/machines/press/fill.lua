-- The mould filling with the bucket's mix: four levels for each mix, the
-- function DoAnim_<mix> playing its own mix's frames.
local p = include("rigs/press.lua")
local box = { -32, -108, 32, -72 }
local frames, parts, lines = {}, {}, {}
for mix = 0, 2 do
  local seq = {}
  for level = 1, 4 do
    local name = string.format("m%d_%d", mix, level)
    parts[name] = { svg = p.fillpart(p.mixes[mix], level / 4) }
    frames[#frames + 1] = { name = name, box = box, draw = { { name, x = -32, y = -108 } } }
    seq[#seq + 1] = tostring(#frames)
  end
  lines[#lines + 1] = string.format("function DoAnim_%d() delay(getdelay()); frames{%s}; end", mix,
    table.concat(seq, ","))
end
return {
  padding = 2,
  parts = parts,
  frames = frames,
  script = table.concat(lines, "\n") .. "\nfunction DoAnim() DoAnim_0() end",
  contract = { frames = 12 },
}
