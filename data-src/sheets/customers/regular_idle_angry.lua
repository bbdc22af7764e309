-- The regular, losing patience: the head shakes and steam puffs rise.
local face = readfile("art/customers/regular_face_angry.svg")
local puff = [[<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><circle cx="8" cy="8" r="6" fill="#ddd" stroke="#999" stroke-width="1.5"/></svg>]]
local frames = {}
for i, dx in ipairs({ -3, 3, -3, 3 }) do
  frames[i] = { name = "fume" .. i, box = { -34, -44, 34, 26 },
    draw = { { "face", x = dx, y = 0 }, { "puff", x = -18, y = -14 - 5 * i, scale = 0.5 + 0.15 * i, alpha = 1 - 0.2 * (i - 1) },
             { "puff", x = 18, y = -16 - 5 * i, scale = 0.5 + 0.15 * i, alpha = 1 - 0.2 * (i - 1) } } }
end
return {
  padding = 2,
  parts = { face = { svg = face, pivot = { 24, 24 } }, puff = { svg = puff, pivot = { 8, 8 } } },
  frames = frames,
  states = { { "fume", frames = { 1, 2, 3, 4, 1, 2, 3, 4 }, delay = 120 } },
  contract = { frames = 4 },
}
