-- The regular customer's seated body: coat, arms on the table edge, legs
-- under the chair. The face is a static part of its own; the bubble hangs
-- at "bubble_single" above and right of the head. Registered at the seat.
local coat, trim = "#3f6fa8", "#2a4a74"
local body = string.format([[<svg xmlns="http://www.w3.org/2000/svg" width="56" height="70">
<rect x="14" y="50" width="8" height="18" rx="3" fill="#3a3030"/><rect x="34" y="50" width="8" height="18" rx="3" fill="#3a3030"/>
<path d="M10 20 Q28 8 46 20 L50 52 H6Z" fill="%s" stroke="%s" stroke-width="2"/>
<path d="M28 14 V52" stroke="%s" stroke-width="1.5"/><circle cx="28" cy="28" r="1.8" fill="#f2d05a"/><circle cx="28" cy="38" r="1.8" fill="#f2d05a"/>
<path d="M6 24 Q0 38 8 46 M50 24 Q56 38 48 46" stroke="%s" stroke-width="7" stroke-linecap="round" fill="none"/>
<circle cx="9" cy="46" r="4" fill="#f2c9a0"/><circle cx="47" cy="46" r="4" fill="#f2c9a0"/>
</svg>]], coat, trim, trim, coat)
return {
  padding = 2,
  parts = { body = { svg = body, pivot = { 28, 60 } } },
  frames = {
    { name = "seated", box = { -30, -62, 30, 10 }, draw = { { "body", x = 0, y = 0 } },
      anchors = { bubble_single = { 18, -100 }, face = { 0, -68 } } },
  },
  contract = { frames = 1, anchors = { "bubble_single", "face" } },
}
