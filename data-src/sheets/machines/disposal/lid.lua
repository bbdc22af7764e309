-- The disposal's lid (its "active" object): closed at rest; DoAnim flips
-- it open and lets it fall shut again, at the station's frame delay.
local s = include("rigs/special.lua")
local angles = { 0, 35, 70, 95, 80, 40, 10, 0 }
local frames, parts = {}, {}
local hx, hy = s.bin.hinge[1], s.bin.hinge[2]
for i, a in ipairs(angles) do
  parts["lid" .. i] = { svg = s.lidpart(a), pivot = { 18, 60 } }
  frames[i] = { name = "lid" .. i, box = { hx - 20, hy - 62, hx + 66, hy + 14 },
    draw = { { "lid" .. i, x = hx, y = hy + 2 } } }
end
return {
  padding = 2,
  parts = parts,
  frames = frames,
  script = "function DoAnim() delay(getdelay()); frames{1,2,3,4,4,4,5,6,7,8,1}; end",
  contract = { frames = 8 },
}
