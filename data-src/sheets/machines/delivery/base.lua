-- The zeppelin delivery's stand: frame 1 (and 2, which the machine shows
-- at rest) an empty pad, frame 3 the boxed order waiting for the zeppelin.
-- The order chocolate sits at "chocolate", inside the box as it is made.
local s = include("rigs/special.lua")
local d = s.delivery
local parts = {
  stand = { svg = s.standpart(), pivot = { 48, 26 } },
  boxed = { svg = s.boxpart(1, 1, true, true), pivot = s.boxpivot },
}
local box = { -50, -66, 50, 4 }
local function frame(name, draw)
  return { name = name, box = box, draw = draw, anchors = { chocolate = d.chocolate } }
end
return {
  padding = 2,
  parts = parts,
  frames = {
    frame("empty", { { "stand", x = 0, y = 0 } }),
    frame("rest", { { "stand", x = 0, y = 0 } }),
    frame("boxed", { { "stand", x = 0, y = 0 }, { "boxed", x = 0, y = d.pad } }),
  },
  script = "function DoAnim() frames{2} end",
  contract = { frames = 3, anchors = { "chocolate" } },
}
