-- The menu card: closed, and open (the second frame, shown in the bubble
-- while the customer waits for it).
local closed = [[<svg xmlns="http://www.w3.org/2000/svg" width="26" height="32"><rect x="2" y="2" width="22" height="28" rx="3" fill="#8a2f3a" stroke="#4a1820" stroke-width="2"/><rect x="6" y="8" width="14" height="6" rx="1" fill="#f2d05a"/><path d="M8 20 H18 M8 24 H16" stroke="#f2d05a" stroke-width="1.5"/></svg>]]
local open = [[<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><path d="M2 4 L20 7 L38 4 V27 L20 29 L2 27Z" fill="#fff7e0" stroke="#8a5a36" stroke-width="2"/><path d="M20 7 V29" stroke="#8a5a36" stroke-width="1.5"/><path d="M6 12 H16 M6 17 H15 M6 22 H16 M24 12 H34 M24 17 H33 M24 22 H34" stroke="#8a5a36" stroke-width="1.5"/></svg>]]
return {
  padding = 2,
  parts = { closed = { svg = closed, pivot = { 13, 16 } }, open = { svg = open, pivot = { 20, 15 } } },
  frames = {
    { name = "closed", box = { -14, -17, 14, 17 }, draw = { { "closed", x = 0, y = 0 } } },
    { name = "open", box = { -21, -16, 21, 16 }, draw = { { "open", x = 0, y = 0 } } },
  },
  contract = { frames = 2 },
}
