-- The special stations' rig: the display case, the disposal, the conveyor
-- belt, the zeppelin delivery and its zeppelin. Every sheet of a station
-- is drawn in that station's own space (origin at the middle of its foot,
-- y up is negative), except the belt and the zeppelin's pickup, which are
-- drawn in the shop's own pixels (the belt station stands at 0, 0, and the
-- pickup animation is shown at the zeppelin object's origin).
local s = {}

s.ink = "#3b2314"
s.wood = "#6b3f22"
s.milk = "#8a5a36"
s.caramel = "#c68a4c"
s.cream = "#fbf3e4"
s.wall = "#f3e2ca"
s.sky = "#a9d4ea"
s.deep = "#3d6f8c"
s.steel = "#b9b3aa"
s.strawberry = "#e9a6a6"
s.mint = "#c9e2c1"
s.lemon = "#f3d38a"

function s.svg(w, h, body)
  return string.format('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>', w, h, body)
end

-- ---------------------------------------------------------------------
-- Display case: a glass case on a wooden cabinet, two places one above
-- the other: "chocolate1" on the glass shelf, "chocolate2" on the cabinet.
s.display = { w = 88, h = 152, chocolate1 = { 0, -112 }, chocolate2 = { 0, -68 } }

function s.displaypart()
  local d = s.display
  return s.svg(d.w, d.h, string.format([[
  <ellipse cx="44" cy="149" rx="40" ry="3" fill="%s" opacity="0.25"/>
  <rect x="4" y="98" width="80" height="52" rx="4" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="11" y="106" width="30" height="36" rx="3" fill="none" stroke="%s" stroke-width="1.5"/>
  <rect x="47" y="106" width="30" height="36" rx="3" fill="none" stroke="%s" stroke-width="1.5"/>
  <rect x="8" y="100" width="72" height="3" rx="1.5" fill="%s" opacity="0.7"/>
  <rect x="6" y="10" width="76" height="90" rx="3" fill="%s" fill-opacity="0.35" stroke="%s" stroke-width="2"/>
  <path d="M14 16 L26 16 L14 40 Z" fill="%s" opacity="0.55"/>
  <path d="M62 20 L70 20 L58 44 L50 44 Z" fill="%s" opacity="0.35"/>
  <rect x="6" y="54" width="76" height="4" fill="%s" stroke="%s" stroke-width="1.5"/>
  <rect x="2" y="4" width="84" height="9" rx="3" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="6" y="6" width="76" height="2" rx="1" fill="%s" opacity="0.8"/>
  <circle cx="44" cy="124" r="3" fill="%s" stroke="%s" stroke-width="1"/>]],
    s.ink, s.wood, s.ink, s.caramel, s.caramel, s.caramel, s.sky, s.ink, s.cream, s.cream,
    s.cream, s.ink, s.milk, s.ink, s.caramel, s.lemon, s.ink))
end

-- ---------------------------------------------------------------------
-- Disposal: a round-shouldered bin; its lid (the "active" object) hinges
-- at the back left and flips open when something goes in.
s.bin = { w = 60, h = 66, hinge = { -25, -62 } }

function s.binpart()
  return s.svg(60, 66, string.format([[
  <ellipse cx="30" cy="63" rx="25" ry="3" fill="%s" opacity="0.25"/>
  <path d="M6 6 L54 6 L49 62 L11 62 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>
  <path d="M19 12 L20 56 M30 12 L30 56 M41 12 L40 56" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.8"/>
  <path d="M10 9 L14 58" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.6"/>
  <rect x="3" y="3" width="54" height="7" rx="3" fill="%s" stroke="%s" stroke-width="2"/>]],
    s.ink, s.mint, s.ink, "#9bbf92", s.cream, "#8fb486", s.ink))
end

-- The lid open by `angle` degrees about the hinge at its left end.
function s.lidpart(angle)
  return s.svg(84, 72, string.format([[
  <g transform="translate(12 0) rotate(%g 6 60)">
  <path d="M4 60 Q4 50 34 50 Q62 50 62 60 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>
  <rect x="27" y="44" width="14" height="6" rx="3" fill="%s" stroke="%s" stroke-width="1.5"/>
  <path d="M12 55 Q20 52 30 52" stroke="%s" stroke-width="2" stroke-linecap="round" fill="none" opacity="0.7"/></g>]],
    -angle, "#8fb486", s.ink, s.cream, s.ink, s.cream))
end

-- ---------------------------------------------------------------------
-- Conveyor belt: an arc of a circle in the shop's pixels, from its start
-- at the right (where the player puts a chocolate on) over a low crest to
-- its end at the left. Items travel on the arc's middle line.
s.belt = {
  centre = { 360, 1826 },
  start = { 680, 463 },
  finish = { 40, 463 },
  width = 26,
}

function s.beltradius()
  local b = s.belt
  local dx, dy = b.start[1] - b.centre[1], b.start[2] - b.centre[2]
  return math.sqrt(dx * dx + dy * dy)
end

-- The point of the belt's middle line above the shop's x.
function s.beltpoint(x)
  local b, r = s.belt, s.beltradius()
  local dx = x - b.centre[1]
  return { x, b.centre[2] - math.sqrt(r * r - dx * dx) }
end

s.beltbox = { 20, 390, 700, 500 }

-- The belt with its slats moved on by `phase` (0..1) of a slat.
function s.beltpart(phase)
  local b, r = s.belt, s.beltradius()
  local ox, oy = s.beltbox[1], s.beltbox[2]
  local w, h = s.beltbox[3] - ox, s.beltbox[4] - oy
  local function arc(radius)
    local a = s.beltpointat(radius, b.finish[1])
    local z = s.beltpointat(radius, b.start[1])
    return string.format("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f", a[1] - ox, a[2] - oy, radius, radius,
      z[1] - ox, z[2] - oy)
  end
  local half = b.width / 2
  local out, inner = arc(r + half), arc(r - half)
  local slats = {}
  local step = 22
  local x = b.finish[1] + 6 + phase * step
  while x < b.start[1] - 4 do
    local p1 = s.beltpointat(r - half + 3, x)
    local p2 = s.beltpointat(r + half - 3, x)
    slats[#slats + 1] = string.format('<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="1.5" opacity="0.55"/>',
      p1[1] - ox, p1[2] - oy, p2[1] - ox, p2[2] - oy, s.ink)
    x = x + step
  end
  local legs = {}
  for _, lx in ipairs({ 65, 225, 385, 545, 655 }) do
    local p = s.beltpointat(r + half, lx)
    legs[#legs + 1] = string.format('<rect x="%.1f" y="%.1f" width="8" height="%.1f" rx="2" fill="%s" stroke="%s" stroke-width="1.5"/>',
      p[1] - 4 - ox, p[2] - 2 - oy, 16, s.steel, s.ink)
  end
  local function roller(px)
    local p = s.beltpointat(r, px)
    return string.format('<circle cx="%.1f" cy="%.1f" r="%g" fill="%s" stroke="%s" stroke-width="2"/>'
      .. '<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="2" transform="rotate(%g %.1f %.1f)"/>',
      p[1] - ox, p[2] - oy, half + 1, s.steel, s.ink,
      p[1] - ox - half + 2, p[2] - oy, p[1] - ox + half - 2, p[2] - oy, s.ink, -phase * 180, p[1] - ox, p[2] - oy)
  end
  return s.svg(w, h, string.format([[
  %s
  <path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>
  <path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="round"/>
  %s
  <path d="%s" fill="none" stroke="%s" stroke-width="2"/>
  <path d="%s" fill="none" stroke="%s" stroke-width="3" opacity="0.8"/>
  %s%s]],
    table.concat(legs), out, s.ink, b.width + 4, out, "#7a746c", b.width, table.concat(slats), inner, s.cream, out, s.ink,
    roller(b.start[1]), roller(b.finish[1])))
end

-- A point at `radius` from the centre above the shop's x.
function s.beltpointat(radius, x)
  local b = s.belt
  local dx = x - b.centre[1]
  return { x, b.centre[2] - math.sqrt(radius * radius - dx * dx) }
end

-- ---------------------------------------------------------------------
-- Zeppelin delivery: a low crate stand with a landing pad; the box stands
-- on the pad, the order chocolate at "chocolate" just above it.
s.delivery = { at = { 633, 258 }, pad = -22, chocolate = { 0, -38 }, box = { 44, 32 } }

-- The stand: 96 x 28, its foot's middle at (48, 26), the pad on top.
function s.standpart()
  return s.svg(96, 28, string.format([[
  <ellipse cx="48" cy="25" rx="42" ry="3" fill="%s" opacity="0.25"/>
  <rect x="10" y="9" width="76" height="16" rx="2" fill="%s" stroke="%s" stroke-width="2"/>
  <path d="M12 11 L84 23 M84 11 L12 23" stroke="%s" stroke-width="1.5" opacity="0.6"/>
  <rect x="4" y="3" width="88" height="7" rx="3" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="8" y="4" width="80" height="2" rx="1" fill="%s" opacity="0.8"/>]],
    s.ink, s.milk, s.ink, s.wood, s.sky, s.ink, s.cream))
end

-- The box part (52 x 40) stands with the middle of its floor's bottom,
-- (26, 38), on the pad.
s.boxpivot = { 26, 38 }

-- The box: `walls` (0..1) how far its walls have risen, `lid` (0..1) how
-- far its flaps have closed, `ribbon` whether the bow is tied. `front`
-- draws only what stands in front of the chocolate (the front wall and the
-- closed flaps), else only what stands behind it (floor and back wall).
function s.boxpart(walls, lid, ribbon, front)
  local bw, bh = s.box()
  return s.svg(bw + 8, bh + 8, s.boxbody(walls, lid, ribbon, front))
end

-- What boxpart draws, without its picture around it (the box's rectangle
-- at (4, 4)).
function s.boxbody(walls, lid, ribbon, front)
  local bw, bh = s.box()
  local top = 4 + (1 - walls) * (bh - 6)
  local parts = {}
  if front then
    parts[#parts + 1] = string.format('<rect x="4" y="%.1f" width="%d" height="%.1f" rx="2" fill="%s" stroke="%s" stroke-width="2"/>',
      top + (bh - top) * 0.35, bw, (bh + 4 - top) * 0.65, s.caramel, s.ink)
    if lid > 0 then
      local lh = 10 * lid
      parts[#parts + 1] = string.format('<path d="M4 %.1f L%.1f %.1f L%.1f %.1f L4 %.1f Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>',
        4 + lh, 4 + bw * 0.5 * lid, 4, 4 + bw * 0.5 * lid, 4 + lh, 4 + lh, "#d9a466", s.ink)
      parts[#parts + 1] = string.format('<path d="M%d %.1f L%.1f %.1f L%.1f %.1f L%d %.1f Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>',
        4 + bw, 4 + lh, 4 + bw - bw * 0.5 * lid, 4, 4 + bw - bw * 0.5 * lid, 4 + lh, 4 + bw, 4 + lh, "#d9a466", s.ink)
    end
    if lid >= 1 then
      parts[#parts + 1] = string.format('<rect x="4" y="4" width="%d" height="%d" rx="2" fill="%s" stroke="%s" stroke-width="2"/>',
        bw, bh, s.caramel, s.ink)
      parts[#parts + 1] = string.format('<path d="M6 14 L%d 14" stroke="%s" stroke-width="1.5" opacity="0.6"/>', bw + 2, s.ink)
    end
    if ribbon then
      parts[#parts + 1] = string.format('<rect x="%d" y="4" width="6" height="%d" fill="%s" stroke="%s" stroke-width="1"/>',
        1 + bw / 2, bh, s.strawberry, s.ink)
      parts[#parts + 1] = string.format('<path d="M%d 5 Q%d -3 %d 3 Q%d 6 %d 5 Q%d -3 %d 3 Q%d 6 %d 5 Z" fill="%s" stroke="%s" stroke-width="1.2"/>',
        4 + bw / 2, bw / 2 - 6, bw / 2 - 8, bw / 2, 4 + bw / 2, bw / 2 + 14, bw / 2 + 16, bw / 2 + 8, 4 + bw / 2,
        s.strawberry, s.ink)
    end
  else
    parts[#parts + 1] = string.format('<rect x="4" y="%.1f" width="%d" height="%.1f" rx="2" fill="%s" stroke="%s" stroke-width="2"/>',
      top, bw, bh + 4 - top, "#a8713f", s.ink)
    parts[#parts + 1] = string.format('<rect x="2" y="%d" width="%d" height="4" rx="1" fill="%s" stroke="%s" stroke-width="1.5"/>',
      bh + 2, bw + 4, "#d9a466", s.ink)
  end
  return table.concat(parts)
end

function s.box()
  return s.delivery.box[1], s.delivery.box[2]
end

-- ---------------------------------------------------------------------
-- The zeppelin: a cream envelope with chocolate stripes and a tail, a
-- gondola under it, a propeller behind; registered at the envelope's
-- middle. With a box, the box hangs under the gondola on a short line.
s.zeppelin = { gondola = 24, hang = 8 }

-- The zeppelin's own picture: 104 x 52, its middle at (52, 20).
function s.zeppelinbody(spin)
  local blade = 4 + 6 * math.abs(math.cos(spin))
  return string.format([[
  <path d="M8 20 L0 8 L6 20 L0 32 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>
  <ellipse cx="6" cy="20" rx="2.5" ry="%.1f" fill="%s" stroke="%s" stroke-width="1.2"/>
  <path d="M20 18 L10 6 L26 12 Z M20 22 L10 34 L26 28 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>
  <ellipse cx="56" cy="20" rx="44" ry="17" fill="%s" stroke="%s" stroke-width="2"/>
  <path d="M34 6 Q30 20 34 34 M56 3 L56 37 M78 6 Q82 20 78 34" stroke="%s" stroke-width="2.5" fill="none" opacity="0.8"/>
  <ellipse cx="66" cy="12" rx="18" ry="4" fill="#ffffff" opacity="0.45"/>
  <path d="M46 37 L48 42 M66 37 L64 42" stroke="%s" stroke-width="1.5"/>
  <rect x="42" y="41" width="28" height="10" rx="4" fill="%s" stroke="%s" stroke-width="2"/>
  <circle cx="50" cy="46" r="2" fill="%s" stroke="%s" stroke-width="1"/>
  <circle cx="58" cy="46" r="2" fill="%s" stroke="%s" stroke-width="1"/>]],
    s.milk, s.ink, blade, s.steel, s.ink, s.milk, s.ink, s.cream, s.ink, s.milk, s.ink, s.wood, s.ink,
    s.sky, s.ink, s.sky, s.ink)
end

-- The closed, ribboned box of the delivery drawn inline with its top-left
-- corner at (x, y), exactly as it stands on the pad, for the zeppelin to
-- carry.
function s.carriedbox(x, y)
  return string.format('<g transform="translate(%.1f %.1f)">%s</g>', x - 4, y - 4, s.boxbody(1, 1, true, true))
end

-- The hook line from the gondola's bottom (gx, gy) to (hx, hy), with the
-- hook at its end.
function s.line(gx, gy, hx, hy)
  return string.format([[
  <path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="1.5"/>
  <path d="M%.1f %.1f q0 4 -3 4" stroke="%s" stroke-width="1.5" fill="none"/>]],
    gx, gy, hx, hy, s.ink, hx, hy, s.ink)
end

return s
