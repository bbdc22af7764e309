-- The zeppelin's three animations. The flights (zepp_no_box, zepp_with_box)
-- are registered at the envelope's middle, where the flight puts the body;
-- the pickup (zepp_pickup) is drawn in the shop's pixels, since the game
-- shows it at the zeppelin object's origin: it starts and ends at the
-- point where the flight in ends and the flight out starts, (633, 145),
-- dips to the box on the delivery's pad, hooks it (frame 5), and holds it
-- from then on (the delivery clears its pad after frame 8, counted from
-- 1), turning to leave the way it came, so its last frame is the first
-- of zepp_with_box.
local s = include("rigs/special.lua")
local z = {}

z.point = { 633, 145 }
z.hang = 40          -- the box's top below the envelope's middle
z.line = 31          -- the gondola's bottom below the envelope's middle

-- One picture of the zeppelin at (x, y) in a canvas whose top-left is
-- (ox, oy), propeller at `spin`, with the box hanging when `box`.
function z.picture(w, h, ox, oy, x, y, spin, box, left)
  local bw = s.box()
  local turn = left and string.format(" translate(112 0) scale(-1 1)") or ""
  local body = string.format('<g transform="translate(%.1f %.1f)%s">%s</g>', x - 56 - ox, y - 20 - oy, turn,
    s.zeppelinbody(spin))
  local line = s.line(x - ox, y + z.line - oy, x - ox, y + z.hang - oy)
  local carried = box and s.carriedbox(x - bw / 2 - ox, y + z.hang - oy) or ""
  return s.svg(w, h, line .. carried .. body)
end

-- A flight animation: four propeller frames, looped. It flies in to the
-- right without a box and away to the left with one.
function z.flight(box)
  local frames, parts = {}, {}
  local bottom = box and 76 or 36
  for i = 1, 4 do
    local name = "fly" .. i
    parts[name] = { svg = z.picture(112, bottom + 24, -58, -24, 0, 0, (i - 1) * math.pi / 4, box, box) }
    frames[i] = { name = name, box = { -58, -24, 54, bottom }, draw = { { name, x = -58, y = -24 } } }
  end
  return {
    padding = 2,
    parts = parts,
    frames = frames,
    states = { { "fly", frames = { 1, 2, 3, 4 }, delay = 80, loop = true } },
    contract = { frames = 4 },
  }
end

-- The pickup: the zeppelin's height in each frame and whether it holds
-- the box.
z.dips = { 145, 151, 157, 162, 162, 162, 159, 156, 153, 150, 147, 145, 145, 145 }
z.hooked = 5
z.turned = 10   -- from here it faces left, the way it leaves

function z.pickup()
  local frames, parts = {}, {}
  local box = { 570, 118, 700, 250 }
  local w, h = box[3] - box[1], box[4] - box[2]
  for i, y in ipairs(z.dips) do
    local name = "pick" .. i
    parts[name] = { svg = z.picture(w, h, box[1], box[2], z.point[1], y, (i - 1) * math.pi / 4, i >= z.hooked, i >= z.turned) }
    frames[i] = { name = name, box = box, draw = { { name, x = box[1], y = box[2] } } }
  end
  local seq = {}
  for i = 1, #z.dips do seq[i] = i end
  return {
    padding = 2,
    parts = parts,
    frames = frames,
    states = { { "DoAnim", frames = seq, delay = 90 } },
    contract = { frames = #z.dips },
  }
end

return z
