-- The sauce and drink dispensers' rig (machine space: origin at the middle
-- of the foot), one drawing for both in two liveries. A cabinet with an
-- alcove where the bottle stands (the definition's "bottle" at (0, -32));
-- on the right of the cabinet the fill gauge, a glass tube whose level
-- rises while the cooldown runs ("anim_fill" by frame: frames 1-12 empty
-- to nearly full, 13 full with the green ready lamp, 14 full with the
-- amber lamp of a refill due) and falls as the bottle is filled
-- (Reverse); the spout arm over the alcove, at rest lowered over the
-- bottle (frame 1), which rises and comes down to clink on the bottle's
-- rim at frame 24 (DoAnim); the tank cap on top with its valve wheel
-- ("anim_top"/"static_top"); the stream from the spout into the bottle.
local kit = include("rigs/machinekit.lua")
local d = {}

d.liveries = {
  sauce = { panel = kit.caramel, alcove = kit.milk, liquid = kit.choc, lamp = kit.strawberry },
  drink = { panel = kit.sky, alcove = kit.deep, liquid = "#8a4a22", lamp = kit.lemon },
}
d.hinge = { -14, -98 }
d.tip = { 0, -58 }   -- the spout's tip at rest, just above the bottle's rim

function d.body(kind)
  local l = d.liveries[kind]
  return kit.plinth(56) .. string.format([[
  <rect x="-26" y="-150" width="52" height="138" rx="5" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="-22" y="-146" width="4" height="128" rx="2" fill="%s" opacity="0.6"/>
  <rect x="-17" y="-80" width="28" height="64" rx="4" fill="%s" stroke="%s" stroke-width="1.5"/>
  <rect x="-19" y="-18" width="32" height="4" rx="2" fill="%s" stroke="%s" stroke-width="1.2"/>
  <rect x="13" y="-142" width="10" height="64" rx="4" fill="%s" stroke="%s" stroke-width="1.5"/>]],
    l.panel, kit.ink, kit.cream, l.alcove, kit.ink, kit.steel, kit.ink, kit.steeldark, kit.ink)
end

-- The gauge at `level` (0..1) with its lamp (nil: off).
function d.gauge(kind, level, lamp)
  local l = d.liveries[kind]
  local h = math.floor(54 * level + 0.5)
  return string.format([[
  <rect x="15" y="-138" width="6" height="56" rx="3" fill="%s" opacity="0.8"/>
  <rect x="15" y="%d" width="6" height="%d" rx="2" fill="%s"/>
  <rect x="15" y="-138" width="6" height="56" rx="3" fill="none" stroke="%s" stroke-width="1.2"/>
  <rect x="16" y="-136" width="1.5" height="50" rx="0.7" fill="%s" opacity="0.8"/>
  <circle cx="18" cy="-72" r="3.5" fill="%s" stroke="%s" stroke-width="1.2"/>]],
    kit.cream, -83 - h, h, l.liquid, kit.ink, kit.cream, lamp or kit.steeldark, kit.ink)
end

-- The spout arm turned up by `lift` degrees from rest.
function d.arm(lift)
  return string.format([[
  <g transform="rotate(%g %d %d)">
  <path d="M%d %d L%d %d L%d %d" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M%d %d L%d %d L%d %d" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M-4 -64 L4 -64 L2 -58 L-2 -58 Z" fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/></g>
  <circle cx="%d" cy="%d" r="4" fill="%s" stroke="%s" stroke-width="1.5"/>]],
    -lift, d.hinge[1], d.hinge[2],
    d.hinge[1], d.hinge[2], 0, d.hinge[2], 0, -64, kit.ink,
    d.hinge[1], d.hinge[2], 0, d.hinge[2], 0, -64, kit.steel,
    kit.steeldark, kit.ink, d.hinge[1], d.hinge[2], kit.steel, kit.ink)
end

-- The tank cap, its valve wheel turned by `turn` degrees; `open` lights
-- the cap's lamp (the filling look).
function d.cap(kind, turn, open)
  local l = d.liveries[kind]
  return string.format([[
  <path d="M-22 -150 L-22 -158 A 22 12 0 0 1 22 -158 L22 -150 Z" fill="%s" stroke="%s" stroke-width="2"/>
  <path d="M-16 -160 A 16 8 0 0 1 -4 -166" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>
  <rect x="-2" y="-176" width="4" height="8" fill="%s" stroke="%s" stroke-width="1"/>
  <g transform="rotate(%g 0 -178)"><circle cx="0" cy="-178" r="6" fill="none" stroke="%s" stroke-width="2.5"/>
  <path d="M-6 -178 L6 -178 M0 -184 L0 -172" stroke="%s" stroke-width="1.5"/></g>
  <circle cx="14" cy="-156" r="2.5" fill="%s" stroke="%s" stroke-width="1"/>]],
    kit.steel, kit.ink, kit.cream, kit.steeldark, kit.ink, turn, kit.ink, kit.ink,
    open and l.lamp or kit.steeldark, kit.ink)
end

-- The drink's cap also carries a dial whose needle sweeps from `needle`
-- degrees (-120 to 120).
function d.dial(needle)
  return string.format([[
  <circle cx="-12" cy="-158" r="5" fill="%s" stroke="%s" stroke-width="1.2"/>
  <path d="M-12 -158 L-12 -162" stroke="#c96f6f" stroke-width="1.5" stroke-linecap="round" transform="rotate(%g -12 -158)"/>]],
    kit.cream, kit.ink, needle)
end

-- The stream from the spout's tip into the bottle, its drops at `offset`.
function d.stream(kind, offset)
  local l = d.liveries[kind]
  local drops = {}
  for i = 0, 2 do
    drops[#drops + 1] = string.format('<circle cx="%d" cy="%d" r="1.6" fill="%s"/>', (i % 2 == 0) and -3 or 3,
      -56 + ((i * 4 + offset) % 12), l.liquid)
  end
  return string.format('<path d="M-1.5 -58 L1.5 -58 L1 -40 L-1 -40 Z" fill="%s" stroke="%s" stroke-width="0.6"/>%s',
    l.liquid, kit.ink, table.concat(drops))
end

-- Steam puffs over the drink's cap.
function d.steam(phase)
  local out = {}
  for i = 0, 2 do
    local t = ((phase + i * 2) % 6) / 6
    out[#out + 1] = string.format('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="%.2f"/>',
      8 + 4 * math.sin((t + i) * 3), -170 - t * 24, 3 + t * 4, kit.cream, 0.85 * (1 - t))
  end
  return table.concat(out)
end

return d
