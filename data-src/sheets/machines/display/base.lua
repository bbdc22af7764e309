-- The display case: a glass case on a wooden cabinet. Its two places hang
-- on the anchors "chocolate1" (the glass shelf) and "chocolate2" (the
-- cabinet's top); a one-place case uses only the first.
local s = include("rigs/special.lua")
local d = s.display
return {
  padding = 2,
  parts = { case = { svg = s.displaypart(), pivot = { d.w / 2, d.h } } },
  frames = { { name = "case", box = { -d.w / 2 - 2, -d.h - 2, d.w / 2 + 2, 2 },
               draw = { { "case", x = 0, y = 0 } },
               anchors = { chocolate1 = d.chocolate1, chocolate2 = d.chocolate2 } } },
  contract = { frames = 1, anchors = { "chocolate1", "chocolate2" } },
}
