-- The money on the table: a banknote under the coins ("default"), and the
-- gold coin of the pile spinning once as it lands ("dollar").
local note = [[<svg xmlns="http://www.w3.org/2000/svg" width="36" height="20"><rect x="2" y="2" width="32" height="16" rx="2" fill="#9fd08a" stroke="#3f7a2a" stroke-width="2"/><circle cx="18" cy="10" r="5" fill="#cfeabf" stroke="#3f7a2a" stroke-width="1.5"/><text x="18" y="13.5" font-family="DejaVu Sans" font-weight="bold" font-size="9" text-anchor="middle" fill="#3f7a2a">$</text></svg>]]
local function coin(w)
  return string.format([[<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24"><ellipse cx="12" cy="12" rx="%g" ry="10" fill="#f6c82a" stroke="#9a700c" stroke-width="2"/>%s</svg>]],
    w, w > 6 and [[<ellipse cx="12" cy="12" rx="6.5" ry="6.5" fill="none" stroke="#d9a514" stroke-width="1.2"/><text x="12" y="16" font-family="DejaVu Sans" font-weight="bold" font-size="11" text-anchor="middle" fill="#8a600a">$</text>]] or "")
end
return {
  padding = 2,
  parts = { note = { svg = note, pivot = { 18, 10 } }, c10 = { svg = coin(10), pivot = { 12, 12 } },
            c6 = { svg = coin(6), pivot = { 12, 12 } }, c2 = { svg = coin(2.5), pivot = { 12, 12 } } },
  frames = {
    { name = "note", box = { -19, -11, 19, 11 }, draw = { { "note", x = 0, y = 0 } } },
    { name = "coin", box = { -13, -13, 13, 13 }, draw = { { "c10", x = 0, y = 0 } } },
    { name = "coin_half", box = { -13, -13, 13, 13 }, draw = { { "c6", x = 0, y = 0 } } },
    { name = "coin_edge", box = { -13, -13, 13, 13 }, draw = { { "c2", x = 0, y = 0 } } },
  },
  states = {
    { "default", frames = { 1 }, delay = 100 },
    { "dollar", frames = { 2, 3, 4, 3, 2 }, delay = 60 },
  },
  contract = { frames = 4 },
}
