-- The shopkeeper: a chocolatier in a cream jacket, chocolate apron and
-- toque. Every sheet is drawn in the same space, registered at the feet
-- (y up is negative), so the body and its arms, all at x = y = 0 in the
-- player's definition, stay together in every frame.
--
-- The walk is eight frames (1 and 5 the long steps, 3 and 7 the passing
-- steps, one pixel lifted), the same in the body's and the arms' sheets,
-- played at the sprite's frame delay.
-- Three views: "right" (mirrored for left), "front", "back" (mirrored as
-- the game shows it). The body carries no arms: "left_arm" and "right_arm"
-- are sheets of their own, in the state "default" (swinging, the hand at
-- the end) or "carry" (held out, the hand left to the "_upper" sheet,
-- which is drawn over the carried thing so the fingers hold it). In the
-- right view the left arm is the far one, behind the body.
--
-- Anchors: "righthand" on the right arm's frames, "lefthand" on the left
-- arm's, all three ("righthand", "lefthand", "bucket") on the body's; a
-- carried thing is centred there, just above the hand that holds it.
local P = {}

local ink = "#3b2314"
local skin, skinShade = "#f1c7a0", "#dcae86"
local hair = "#5a3420"
local jacket, jacketShade = "#fbf3e4", "#e6d6bc"
local apron, apronLight = "#6b3f22", "#8a5a36"
local trousers, trousersShade = "#5b5f70", "#4a4d5c"
local caramel = "#c68a4c"
local sky, deep = "#a9d4ea", "#3d6f8c"
local cheek = "#e9a6a6"

-- The frame box, shared by every sheet.
local L, T, R, B = -44, -152, 44, 6

local function f(fmt, ...) return string.format(fmt, ...) end

local function num(v) return math.floor(v + 0.5) end

-- One frame's picture in rig space.
local function frame(body)
  return {
    svg = f('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><g transform="translate(%d %d)">%s</g></svg>',
      R - L, B - T, -L, -T, body),
    pivot = { -L, -T },
  }
end

-- A limb from (x1, y1) to (x2, y2): an outlined round stroke.
local function limb(x1, y1, x2, y2, width, fill)
  return f('<path d="M%g %g L%g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>'
    .. '<path d="M%g %g L%g %g" stroke="%s" stroke-width="%g" stroke-linecap="round"/>',
    x1, y1, x2, y2, ink, width + 3, x1, y1, x2, y2, fill, width)
end

-- Two limbs joined at an elbow or knee.
local function limb2(x1, y1, x2, y2, x3, y3, width, fill)
  return f('<path d="M%g %g L%g %g L%g %g" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
    .. '<path d="M%g %g L%g %g L%g %g" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round" fill="none"/>',
    x1, y1, x2, y2, x3, y3, ink, width + 3, x1, y1, x2, y2, x3, y3, fill, width)
end

local function hand(x, y, fill)
  return f('<circle cx="%g" cy="%g" r="5.5" fill="%s" stroke="%s" stroke-width="1.5"/>', x, y, fill or skin, ink)
end

-- A hand holding something from below: the palm and the thumb over the
-- thing's lower edge.
local function grip(x, y, fill, facing)
  local d = facing or 0
  return f('<ellipse cx="%g" cy="%g" rx="6.5" ry="5" fill="%s" stroke="%s" stroke-width="1.5"/>', x, y, fill or skin, ink)
    .. f('<path d="M%g %g Q%g %g %g %g" stroke="%s" stroke-width="1.2" fill="none"/>',
      x - 3 + d, y - 1, x, y - 4, x + 3 + d, y - 1, ink)
end

-- The walk: N frames of one cycle (two steps). Per frame: the legs' swing
-- (degrees, side view), the lift of a leg seen from the front or the back
-- (pixels, positive: the right leg), and the bob of the upper body (up a
-- pixel while the legs pass each other).
local N = 8
local swing, lift, bob = {}, {}, {}
for i = 1, N do
  local phase = 2 * math.pi * (i - 1) / N
  swing[i] = 20 * math.cos(phase)
  lift[i] = 3 * math.sin(phase)
  bob[i] = math.abs(math.sin(phase)) > 0.9 and -1 or 0
end

local function shoe(x, y, dx)
  return f('<ellipse cx="%g" cy="%g" rx="8" ry="4.5" fill="%s" stroke="%s" stroke-width="1.5"/>', x + (dx or 0), y, ink, ink)
    .. f('<path d="M%g %g L%g %g" stroke="#6b4a38" stroke-width="1.5" stroke-linecap="round"/>', x - 4 + (dx or 0), y - 1.5, x + 2 + (dx or 0), y - 2.5)
end

-- Legs seen from the front or the back: the lifted leg is 3 px shorter.
local function legsFront(i)
  local out = {}
  for _, s in ipairs({ -1, 1 }) do
    local up = math.max(0, lift[i] * s)
    out[#out + 1] = limb(s * 8, -40, s * 8.5, -7 - up, 10, trousers)
    out[#out + 1] = shoe(s * 9, -4 - up)
  end
  return table.concat(out)
end

-- Legs seen from the right side: the far leg darker, swinging opposite.
local function legsSide(i, b)
  local out = {}
  for _, leg in ipairs({ { -1, trousersShade }, { 1, trousers } }) do
    local a = math.rad(-swing[i] * leg[1])
    local len = 34
    local x, y = -len * math.sin(a), -40 + b + len * math.cos(a)
    out[#out + 1] = limb(0, -40 + b, x, y, 10, leg[2])
    out[#out + 1] = shoe(x, y + 3, 3)
  end
  return table.concat(out)
end

local function toque(x, b)
  return f('<g transform="translate(%g %g)">', x, b)
    .. f('<path d="M-11 -125 Q-18 -127 -16 -135 Q-16 -143 -8 -141 Q-5 -149 2 -146 Q10 -149 12 -140 Q19 -137 15 -128 Q13 -125 11 -125 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>', jacket, ink)
    .. f('<path d="M-6 -133 Q-4 -138 0 -139 M5 -134 Q8 -138 9 -136" stroke="%s" stroke-width="1.2" fill="none"/>', jacketShade)
    .. f('<rect x="-12" y="-128" width="24" height="7" rx="2.5" fill="%s" stroke="%s" stroke-width="1.5"/>', jacket, ink)
    .. '</g>'
end

local function headFront(b, mood)
  local eyes
  if mood == "closed" then
    eyes = f('<path d="M-7.5 -110 Q-5 -112.5 -2.5 -110 M2.5 -110 Q5 -112.5 7.5 -110" stroke="%s" stroke-width="1.6" fill="none" stroke-linecap="round"/>', ink)
  else
    eyes = f('<circle cx="-5" cy="-110" r="2" fill="%s"/><circle cx="5" cy="-110" r="2" fill="%s"/>', ink, ink)
      .. '<circle cx="-4.3" cy="-110.7" r="0.6" fill="#fbf3e4"/><circle cx="5.7" cy="-110.7" r="0.6" fill="#fbf3e4"/>'
  end
  local mouth
  if mood == "open" then
    mouth = f('<path d="M-5 -104 Q0 -97 5 -104 Z" fill="#a0523a" stroke="%s" stroke-width="1.3" stroke-linejoin="round"/>', ink)
  else
    mouth = f('<path d="M-5 -104 Q0 -100 5 -104" stroke="%s" stroke-width="1.6" fill="none" stroke-linecap="round"/>', ink)
  end
  return f('<g transform="translate(0 %g)">', b)
    .. f('<rect x="-4" y="-100" width="8" height="7" fill="%s"/>', skinShade)
    .. f('<circle cx="-14" cy="-109" r="3.5" fill="%s" stroke="%s" stroke-width="1.5"/><circle cx="14" cy="-109" r="3.5" fill="%s" stroke="%s" stroke-width="1.5"/>', skin, ink, skin, ink)
    .. f('<circle cx="0" cy="-110" r="14" fill="%s" stroke="%s" stroke-width="2"/>', skin, ink)
    .. f('<path d="M-13.5 -113 Q-13 -121 -6 -123 L-9 -116 Q-11 -114 -13.5 -113 Z M13.5 -113 Q13 -121 6 -123 L9 -116 Q11 -114 13.5 -113 Z" fill="%s"/>', hair)
    .. f('<path d="M-8 -115.5 Q-5 -117 -2.5 -115.5 M2.5 -115.5 Q5 -117 8 -115.5" stroke="%s" stroke-width="1.4" fill="none" stroke-linecap="round"/>', hair)
    .. eyes
    .. f('<circle cx="-8.5" cy="-105" r="2.6" fill="%s" opacity="0.7"/><circle cx="8.5" cy="-105" r="2.6" fill="%s" opacity="0.7"/>', cheek, cheek)
    .. f('<path d="M-1 -107.5 Q1 -106 0 -105" stroke="%s" stroke-width="1.1" fill="none"/>', ink)
    .. mouth
    .. '</g>'
    .. toque(0, b)
end

local function headSide(b)
  return f('<g transform="translate(0 %g)">', b)
    .. f('<rect x="-3" y="-100" width="8" height="7" fill="%s"/>', skinShade)
    .. f('<circle cx="1" cy="-110" r="14" fill="%s" stroke="%s" stroke-width="2"/>', skin, ink)
    .. f('<path d="M13 -112 Q18.5 -109 14.5 -105.5" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>', skin, ink)
    .. f('<path d="M-12.5 -104 Q-15.5 -116 -7 -123 L-3 -121 Q-6 -113 -5 -104 Q-9 -102 -12.5 -104 Z" fill="%s"/>', hair)
    .. f('<path d="M-6.5 -112 Q-1.5 -113 -1.5 -108.5 Q-1.5 -104.5 -6 -105" fill="%s" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>', skinShade, ink)
    .. f('<circle cx="8" cy="-111" r="2" fill="%s"/><circle cx="8.6" cy="-111.7" r="0.6" fill="#fbf3e4"/>', ink)
    .. f('<path d="M5 -116 Q8 -117.5 11 -116" stroke="%s" stroke-width="1.4" fill="none" stroke-linecap="round"/>', hair)
    .. f('<circle cx="6.5" cy="-105.5" r="2.6" fill="%s" opacity="0.7"/>', cheek)
    .. f('<path d="M8 -103 Q11 -101.5 13 -103.5" stroke="%s" stroke-width="1.5" fill="none" stroke-linecap="round"/>', ink)
    .. '</g>'
    .. toque(-1, b)
end

local function headBack(b)
  return f('<g transform="translate(0 %g)">', b)
    .. f('<rect x="-4" y="-100" width="8" height="7" fill="%s"/>', skinShade)
    .. f('<circle cx="-14" cy="-109" r="3.5" fill="%s" stroke="%s" stroke-width="1.5"/><circle cx="14" cy="-109" r="3.5" fill="%s" stroke="%s" stroke-width="1.5"/>', skin, ink, skin, ink)
    .. f('<circle cx="0" cy="-110" r="14" fill="%s" stroke="%s" stroke-width="2"/>', hair, ink)
    .. f('<path d="M-9 -101 Q0 -98 9 -101" stroke="%s" stroke-width="1.2" fill="none"/>', "#3f2414")
    .. '</g>'
    .. toque(0, b)
end

-- The jacket and apron seen from the front.
local function torsoFront(b)
  return f('<g transform="translate(0 %g)">', b)
    .. f('<path d="M-18 -96 Q0 -100 18 -96 Q23 -94 23 -86 L24 -45 Q24 -38 17 -38 L-17 -38 Q-24 -38 -24 -45 L-23 -86 Q-23 -94 -18 -96 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>', jacket, ink)
    .. f('<path d="M-7 -96 L7 -96 L0 -87 Z" fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>', sky, deep)
    .. f('<path d="M-10 -83 L-7 -95 M10 -83 L7 -95" stroke="%s" stroke-width="2.5"/>', apron)
    .. f('<path d="M-11 -83 L11 -83 L12 -68 L17 -66 L17 -32 Q17 -28 13 -28 L-13 -28 Q-17 -28 -17 -32 L-17 -66 L-12 -68 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>', apron, ink)
    .. f('<path d="M-17 -66 L17 -66" stroke="%s" stroke-width="2.5"/>', caramel)
    .. f('<rect x="-8" y="-56" width="16" height="10" rx="2" fill="%s" stroke="%s" stroke-width="1.2"/>', apronLight, ink)
    .. f('<path d="M-8 -80 Q-2 -81 0 -76" stroke="%s" stroke-width="1.5" fill="none" stroke-linecap="round"/>', apronLight)
    .. '</g>'
end

local function torsoSide(b)
  return f('<g transform="translate(0 %g)">', b)
    .. f('<path d="M-10 -97 Q4 -100 10 -96 Q15 -91 15 -82 L17 -46 Q17 -38 10 -38 L-12 -38 Q-17 -38 -17 -44 L-15 -88 Q-15 -96 -10 -97 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>', jacket, ink)
    .. f('<path d="M4 -97 L11 -95 L7 -88 Z" fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>', sky, deep)
    .. f('<path d="M8 -84 L14 -84 L16 -68 L19 -32 Q19 -28 15 -28 L7 -28 L8 -68 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>', apron, ink)
    .. f('<path d="M-16 -66 L17 -66" stroke="%s" stroke-width="2.5"/>', caramel)
    .. f('<path d="M-16 -66 Q-22 -71 -20 -62 Z M-16 -66 L-19 -56" stroke="%s" stroke-width="2" fill="%s" stroke-linejoin="round"/>', caramel, caramel)
    .. '</g>'
end

local function torsoBack(b)
  return f('<g transform="translate(0 %g)">', b)
    .. f('<path d="M-18 -96 Q0 -100 18 -96 Q23 -94 23 -86 L24 -45 Q24 -38 17 -38 L-17 -38 Q-24 -38 -24 -45 L-23 -86 Q-23 -94 -18 -96 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>', jacket, ink)
    .. f('<path d="M0 -94 L0 -40" stroke="%s" stroke-width="1.5"/>', jacketShade)
    .. f('<path d="M-9 -96 L8 -67 M9 -96 L-8 -67" stroke="%s" stroke-width="2.5"/>', apron)
    .. f('<path d="M-24 -66 L24 -66" stroke="%s" stroke-width="3"/>', apron)
    .. f('<path d="M0 -66 Q-9 -73 -8 -62 Z M0 -66 Q9 -73 8 -62 Z M-1 -65 L-5 -55 M1 -65 L5 -55" stroke="%s" stroke-width="2.2" fill="%s" stroke-linejoin="round" stroke-linecap="round"/>', apron, apronLight)
    .. '</g>'
end

-- The arms. Each returns the arm's picture, the hand's picture (drawn by
-- the arm itself in "default", by the "_upper" sheet in "carry") and the
-- anchor (the carried thing's centre, 11 px above the hand).
local function armFront(s, i, b, state, shade)
  local sx, sy = s * 19, -90 + b
  local fill = shade and jacketShade or jacket
  if state == "carry" then
    local ex, ey = s * 23, -71 + b
    local hx, hy = s * 26, -60 + b
    return limb2(sx, sy, ex, ey, s * 25, -63 + b, 9, fill), grip(hx, hy, nil, 0), { s * 26, -71 + b }
  end
  local a = math.rad(s * 7 + lift[i])
  local hx, hy = sx + 29 * math.sin(a), sy + 29 * math.cos(a)
  return limb(sx, sy, hx - 0.9 * math.sin(a) * 6, hy - 0.9 * math.cos(a) * 6, 9, fill), hand(hx, hy), { num(hx), num(hy - 11) }
end

local function armSide(far, i, b, state)
  local sx, sy = 1, -90 + b
  local fill = far and jacketShade or jacket
  local palm = far and skinShade or skin
  if state == "carry" then
    if far then
      return limb(6, -70 + b, 28, -71 + b, 8, fill), grip(32, -71 + b, palm, 1), { 33, -82 + b }
    end
    return limb2(sx, sy, -2, -67 + b, 19, -64 + b, 9, fill), grip(24, -64 + b, palm, 1), { 25, -75 + b }
  end
  local a = math.rad((far and -1 or 1) * swing[i] * 1.1)
  local hx, hy = sx - 29 * math.sin(a), sy + 29 * math.cos(a)
  return limb(sx, sy, sx - 23 * math.sin(a), sy + 23 * math.cos(a), 9, fill), hand(hx, hy, palm), { num(hx), num(hy - 11) }
end

-- view: "right", "front", "back"; which: "left" or "right"; state.
local function arm(view, which, i, state)
  local b = bob[i]
  if view == "right" then
    return armSide(which == "left", i, b, state)
  end
  return armFront(which == "left" and -1 or 1, i, b, state)
end

local function body(view, i)
  local b = bob[i]
  if view == "right" then
    return legsSide(i, b) .. torsoSide(b) .. headSide(b)
  elseif view == "back" then
    return legsFront(i) .. torsoBack(b) .. headBack(b)
  end
  return legsFront(i) .. torsoFront(b) .. headFront(b)
end

-- The walk loops at the sprite's own frame delay (the player sets 30 ms),
-- so one cycle of N frames matches the walking speed.
local walkscript = [[
function walk()
    delay(getdelay());
    while true do
        frames{1,2,3,4,5,6,7,8};
    end
end
DoAnim = walk;
]]

-- The body's sheet of one view.
function P.body(view)
  local parts, frames = {}, {}
  for i = 1, N do
    parts["f" .. i] = frame(body(view, i))
    local _, _, right = arm(view, "right", i, "carry")
    local _, _, left = arm(view, "left", i, "carry")
    frames[i] = { name = "step" .. i, box = { L, T, R, B }, draw = { { "f" .. i, x = 0, y = 0 } },
      anchors = { righthand = right, lefthand = left,
                  bucket = { 0, num((right[2] + left[2]) / 2) } } }
  end
  return { padding = 2, parts = parts, frames = frames, script = walkscript,
           contract = { frames = N, anchors = { "righthand", "lefthand", "bucket" } } }
end

-- An arm's sheet ("left" or "right") of one view in one state.
function P.arm(which, view, state)
  local parts, frames = {}, {}
  local anchor = which .. "hand"
  for i = 1, N do
    local picture, palm, at = arm(view, which, i, state)
    parts["f" .. i] = frame(state == "carry" and picture or picture .. palm)
    frames[i] = { name = "step" .. i, box = { L, T, R, B }, draw = { { "f" .. i, x = 0, y = 0 } },
      anchors = { [anchor] = at } }
  end
  return { padding = 2, parts = parts, frames = frames, script = walkscript,
           contract = { frames = N, anchors = { anchor } } }
end

-- The hand over a carried thing ("left" or "right", one view).
function P.upper(which, view)
  local parts, frames = {}, {}
  for i = 1, N do
    local _, palm = arm(view, which, i, "carry")
    parts["f" .. i] = frame(palm)
    frames[i] = { name = "step" .. i, box = { L, T, R, B }, draw = { { "f" .. i, x = 0, y = 0 } } }
  end
  return { padding = 2, parts = parts, frames = frames, script = walkscript, contract = { frames = N } }
end

-- Nothing: the "_upper" parts while their arm does not carry.
function P.none()
  return { padding = 0, frames = { { name = "none", box = { -1, -1, 1, 1 } } }, contract = { frames = 1 } }
end

-- The idles, seen from the front with both arms, played once.
local function figure(b, mood, left, right)
  return legsFront(1) .. torsoFront(b) .. left .. right .. headFront(b, mood)
end

local function waveFrames()
  -- the right arm goes up, the hand waves three times, the arm comes down
  local poses = { 0.4, 1, 1, 1, 1, 1, 1, 1, 0.4 }
  local waves = { 0, -14, 16, -14, 16, -14, 16, 0, 0 }
  local out = {}
  for k, up in ipairs(poses) do
    local lx = limb(-19, -90, -22, -66, 9, jacket) .. hand(-22, -61)
    local ex, ey = 19 + 12 * up, -90 + (-8 * up) + (1 - up) * 22
    local w = math.rad(waves[k])
    local hx, hy = ex + 20 * math.sin(w) * up + (1 - up) * 4, ey - 20 * math.cos(w) * up + (1 - up) * 20
    local rx = limb2(19, -90, ex, ey, hx - (hx - ex) * 0.2, hy - (hy - ey) * 0.2, 9, jacket) .. hand(hx, hy)
    out[k] = figure(0, up == 1 and "open" or nil, lx, rx)
  end
  return out
end

local function stretchFrames()
  -- both arms up over the head, up on the toes, eyes shut, and down again
  local poses = { 0.3, 0.7, 1, 1, 1, 0.7, 0.3 }
  local out = {}
  for k, up in ipairs(poses) do
    local b = -math.floor(3 * up + 0.5)
    local arms = {}
    for _, s in ipairs({ -1, 1 }) do
      local ex, ey = s * (19 + 8 * up), -90 + b - 22 * up + (1 - up) * 20
      local hx, hy = s * (19 + 8 * up - 12 * up), ey - 20 * up + (1 - up) * 10
      arms[#arms + 1] = limb2(s * 19, -90 + b, ex, ey, hx - (hx - ex) * 0.2, hy - (hy - ey) * 0.2, 9, jacket) .. hand(hx, hy)
    end
    out[k] = figure(b, up == 1 and "closed" or nil, arms[1], arms[2])
  end
  return out
end

function P.idle(kind)
  local pictures = kind == "wave" and waveFrames() or stretchFrames()
  local parts, frames, order = {}, {}, {}
  for k, picture in ipairs(pictures) do
    parts["f" .. k] = frame(picture)
    frames[k] = { name = kind .. k, box = { L, T, R, B }, draw = { { "f" .. k, x = 0, y = 0 } } }
    order[k] = k
  end
  local delay = kind == "wave" and 110 or 160
  return { padding = 2, parts = parts, frames = frames,
           states = { { kind, frames = order, delay = delay } },
           contract = { frames = #pictures } }
end

return P
