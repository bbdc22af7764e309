-- The mixer's rig. Every sheet of the mixer is drawn in the machine's own
-- space: origin at the middle of its foot, y up is negative. So the body,
-- the tanks, the arm, the tube and the spray all sit at x = y = 0 in the
-- mixer's definition and meet where they should: the arm turns about its
-- shoulder on the column and ends over the bucket at (0, -140); the tube
-- hangs from that tip and its nozzle comes down to (0, -80); the spray
-- runs from there into the bucket standing at the anchor "chocolate". The
-- tanks stand on the shelf right of the column, clear of the folded arm.
--
-- Work animations play at the machine's frame delay: their scripts call
-- delay(getdelay()), never a fixed delay, so the steam upgrade speeds them.
local mixer = {}

mixer.ink = "#3b2314"
mixer.mixes = { [0] = "#5a3520", "#a8713f", "#f3e2ca" }   -- dark, milk, white
mixer.shoulder = { -52, -140 }
mixer.tip = { 0, -140 }
mixer.nozzle = { 0, -80 }
mixer.bucket = { 0, -42 }

-- An anchor for a frame whose box starts at (left, top): the sheet writes
-- anchors from the frame's top-left corner, and the scene puts an attached
-- sprite at the written point in its parent's space, which is measured
-- from the registration point (the rig's origin). Shifting by the box's
-- corner makes the two agree, so the sprite lands on (x, y) of the rig.
function mixer.anchor(x, y, left, top)
  return { x + left, y + top }
end

local function svg(w, h, body)
  return string.format('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>', w, h, body)
end
mixer.svg = svg

-- The arm turned by `angle` degrees about its shoulder: a 62 x 16 bar
-- drawn in a 132 x 132 picture whose middle is the shoulder (the turn is
-- made in the SVG itself).
function mixer.armpart(angle)
  return svg(132, 132, string.format([[
  <g transform="rotate(%g 66 66) translate(58 58)">
  <rect x="2" y="3" width="56" height="10" rx="5" fill="#c9c2b8" stroke="%s" stroke-width="2"/>
  <rect x="6" y="5" width="44" height="2.5" rx="1.2" fill="#fbf3e4" opacity="0.8"/>
  <circle cx="8" cy="8" r="6" fill="#a9d4ea" stroke="%s" stroke-width="2"/>
  <circle cx="54" cy="8" r="5" fill="#8a8178" stroke="%s" stroke-width="2"/></g>]], angle, mixer.ink, mixer.ink, mixer.ink))
end

-- The tube: 12 x 60, hanging from its top middle; a band shows the mix.
function mixer.tubepart(colour)
  return svg(12, 62, string.format([[
  <rect x="3" y="1" width="6" height="52" fill="#d8d2c8" stroke="%s" stroke-width="1.5"/>
  <rect x="3" y="20" width="6" height="14" fill="%s" stroke="%s" stroke-width="1"/>
  <path d="M1 52 L11 52 L9 61 L3 61 Z" fill="#8a8178" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>]],
    mixer.ink, colour, mixer.ink, mixer.ink))
end

-- One spray frame: a stream of the mix with drops at an offset.
function mixer.spraypart(colour, offset)
  local drops = {}
  for i = 0, 3 do
    local y = 4 + ((i * 6 + offset) % 18)
    local x = 7 + ((i % 2 == 0) and -4 or 4)
    drops[#drops + 1] = string.format('<circle cx="%d" cy="%d" r="2" fill="%s" stroke="%s" stroke-width="0.8"/>',
      x, y, colour, mixer.ink)
  end
  return svg(14, 24, string.format([[
  <path d="M5 0 L9 0 L8 24 L6 24 Z" fill="%s" stroke="%s" stroke-width="1" opacity="0.95"/>%s]],
    colour, mixer.ink, table.concat(drops)))
end

mixer.workscript = [[
function DoAnim() delay(getdelay()); frames{1,2,3,4}; end
function Reverse() delay(getdelay()); frames{4,3,2,1}; end
]]

-- The tube coming down (frame 1 short, frame 4 at the nozzle) in a mix.
function mixer.tube(mix)
  local frames = {}
  for i = 1, 4 do
    local length = 15 + (i - 1) * 15   -- 15, 30, 45, 60: the nozzle reaches (0, -80)
    frames[i] = { name = "down" .. i, box = { -8, -142, 8, -78 },
      draw = { { "tube", x = 0, y = mixer.tip[2] - 1, sy = length / 60 } } }
  end
  return {
    padding = 2,
    parts = { tube = { svg = mixer.tubepart(mixer.mixes[mix]), pivot = { 6, 0 } } },
    frames = frames,
    script = mixer.workscript,
    contract = { frames = 4 },
  }
end

-- The spray running into the bucket, three frames looped, in a mix.
function mixer.spray(mix)
  local frames = {}
  for i = 1, 3 do
    frames[i] = { name = "spray" .. i, box = { -8, -82, 8, -54 },
      draw = { { "s" .. i, x = 0, y = mixer.nozzle[2] } } }
  end
  return {
    padding = 2,
    parts = {
      s1 = { svg = mixer.spraypart(mixer.mixes[mix], 0), pivot = { 7, 0 } },
      s2 = { svg = mixer.spraypart(mixer.mixes[mix], 6), pivot = { 7, 0 } },
      s3 = { svg = mixer.spraypart(mixer.mixes[mix], 12), pivot = { 7, 0 } },
    },
    frames = frames,
    script = "function DoAnim() delay(getdelay()); frames{1,2,3}; end\n",
    contract = { frames = 3 },
  }
end

-- A tank on the top shelf at x, holding a mix.
function mixer.tank(mix, x)
  local colour = mixer.mixes[mix]
  local part = svg(34, 44, string.format([[
  <rect x="2" y="4" width="30" height="38" rx="6" fill="#e9e3d8" stroke="%s" stroke-width="2"/>
  <rect x="5" y="17" width="24" height="22" rx="4" fill="%s" stroke="%s" stroke-width="1.2"/>
  <rect x="6" y="7" width="6" height="30" rx="3" fill="#fbf3e4" opacity="0.7"/>
  <rect x="12" y="0" width="10" height="6" rx="2" fill="#8a8178" stroke="%s" stroke-width="1.5"/>]],
    mixer.ink, colour, mixer.ink, mixer.ink))
  return {
    padding = 2,
    parts = { tank = { svg = part, pivot = { 17, 44 } } },
    frames = { { name = "tank", box = { x - 18, -200, x + 18, -154 }, draw = { { "tank", x = x, y = -155 } } } },
    contract = { frames = 1 },
  }
end

return mixer
