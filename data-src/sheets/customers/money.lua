-- The money on the table: a banknote under the coins ("default"), and the
-- gold coin of the pile spinning once as it lands ("dollar").
local note = [[<svg xmlns="http://www.w3.org/2000/svg" width="36" height="20"><rect x="2" y="2" width="32" height="16" rx="2" fill="#9fd08a" stroke="#3f7a2a" stroke-width="2"/><circle cx="18" cy="10" r="5" fill="#cfeabf" stroke="#3f7a2a" stroke-width="1.5"/><text x="18" y="13.5" font-family="DejaVu Sans" font-weight="bold" font-size="9" text-anchor="middle" fill="#3f7a2a">$</text></svg>]]
local function coin(w)
  return string.format([[<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><ellipse cx="10" cy="10" rx="%g" ry="8" fill="#f2c530" stroke="#a37a10" stroke-width="2"/>%s</svg>]],
    w, w > 5 and [[<text x="10" y="13.5" font-family="DejaVu Sans" font-weight="bold" font-size="10" text-anchor="middle" fill="#a37a10">$</text>]] or "")
end
return {
  padding = 2,
  parts = { note = { svg = note, pivot = { 18, 10 } }, c8 = { svg = coin(8), pivot = { 10, 10 } },
            c5 = { svg = coin(5), pivot = { 10, 10 } }, c2 = { svg = coin(2), pivot = { 10, 10 } } },
  frames = {
    { name = "note", box = { -19, -11, 19, 11 }, draw = { { "note", x = 0, y = 0 } } },
    { name = "coin", box = { -11, -11, 11, 11 }, draw = { { "c8", x = 0, y = 0 } } },
    { name = "coin_half", box = { -11, -11, 11, 11 }, draw = { { "c5", x = 0, y = 0 } } },
    { name = "coin_edge", box = { -11, -11, 11, 11 }, draw = { { "c2", x = 0, y = 0 } } },
  },
  states = {
    { "default", frames = { 1 }, delay = 100 },
    { "dollar", frames = { 2, 3, 4, 3, 2 }, delay = 60 },
  },
  contract = { frames = 4 },
}
