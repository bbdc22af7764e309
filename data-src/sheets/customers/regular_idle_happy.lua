-- The regular, content: hums a tune, the head bobbing while two notes rise.
local face = readfile("art/customers/regular_face_happy.svg")
local note = [[<svg xmlns="http://www.w3.org/2000/svg" width="14" height="18"><path d="M10 2 V13" stroke="#333" stroke-width="2"/><ellipse cx="7" cy="14" rx="4" ry="3" fill="#333"/><path d="M10 2 Q14 4 12 8" stroke="#333" stroke-width="2" fill="none"/></svg>]]
local frames = {}
for i, dy in ipairs({ 0, -2, 0, -2 }) do
  frames[i] = { name = "hum" .. i, box = { -30, -40, 34, 26 },
    draw = { { "face", x = 0, y = dy, rotate = (i % 2 == 0) and 6 or -4 }, { "note", x = 20, y = -16 - 4 * i, alpha = 1 - 0.2 * (i - 1) } } }
end
return {
  padding = 2,
  parts = { face = { svg = face, pivot = { 24, 24 } }, note = { svg = note, pivot = { 7, 9 } } },
  frames = frames,
  states = { { "hum", frames = { 1, 2, 3, 4, 1, 2, 3, 4 }, delay = 160 } },
  contract = { frames = 4 },
}
