-- The trap door under the mould: closed, half open, then open as the
-- content drops (DoDoor calls drop() between), and closing again.
local p = include("rigs/press.lua")
local angles = { 0, 35, 80, 35 }
local box = { -32, -100, 32, -60 }
local frames, parts = {}, {}
for i, a in ipairs(angles) do
  parts["d" .. i] = { svg = p.doorpart(a) }
  frames[i] = { name = "door" .. i, box = box, draw = { { "d" .. i, x = -32, y = -100 } } }
end
return {
  padding = 2,
  parts = parts,
  frames = frames,
  script = "function DoDoor() delay(getdelay()); frames{1,2}; drop(); frames{3,3,4,1}; end\n"
        .. "function DoAnim() frames{1} end",
  contract = { frames = 4 },
}
