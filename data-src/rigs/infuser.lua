-- The infuser's rig (machine space: origin at the middle of its foot). The
-- infuser's own picture is its back, two pipes; the
-- bucket stands on the funnel at the top (anchor "bucket"). "static_top" /
-- "anim_top_working" is the glass dome under the funnel, at rest and at
-- work, the infusion swirling round the chocolate that rides in it at the
-- anchor "chocolate" (DoAnim calls unlock() once the chocolate has formed);
-- "static_base" / "anim_base" the cabinet with its porthole, at rest and
-- bubbling (DoAnim; its end ends the work). The trap door in the funnel's
-- neck opens as the bucket's content drops through it (DoDoor calls
-- drop()). The finished chocolate waits on the cabinet's tray (anchor
-- "chocolate" of the infuser's own picture).
local kit = include("rigs/machinekit.lua")
local inf = {}

-- Drawn at full size, shipped at three quarters (every sheet passes it to
-- kit.sheet), so the bucket on the funnel and the option buttons over it
-- stay below the shop's display bar. The coordinates below are before it.
inf.scale = 0.75

inf.bucket = { 0, -180 }     -- the bucket's foot on the funnel's rim (y -161)
inf.chocolate = { 0, -46 }   -- on the tray (y -28)
inf.swirl = { kit.caramel, kit.strawberry, kit.lemon }

function inf.back()
  return string.format([[
  <rect x="-30" y="-150" width="6" height="140" rx="2" fill="%s" stroke="%s" stroke-width="1.5"/>
  <rect x="24" y="-150" width="6" height="140" rx="2" fill="%s" stroke="%s" stroke-width="1.5"/>]],
    kit.steel, kit.ink, kit.steel, kit.ink)
end

local funnel = string.format([[
  <path d="M-20 -161 L20 -161 L6 -140 L-6 -140 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>
  <rect x="-22" y="-164" width="44" height="5" rx="2" fill="%s" stroke="%s" stroke-width="1.5"/>]],
  kit.steel, kit.ink, kit.steeldark, kit.ink)

-- The cabinet and its tray; `glow` (0..1) lights the porthole, `bubble`
-- moves its bubbles.
function inf.base(glow, bubble)
  local bubbles = {}
  if glow > 0 then
    for i = 0, 3 do
      local y = -60 - ((i * 5 + bubble * 3) % 18)
      bubbles[#bubbles + 1] = string.format('<circle cx="%d" cy="%d" r="%g" fill="%s" opacity="0.9"/>',
        -5 + (i % 3) * 5, y, 1.5 + (i % 2), kit.cream)
    end
  end
  return kit.plinth(68) .. string.format([[
  <rect x="-32" y="-96" width="64" height="84" rx="6" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="-28" y="-92" width="5" height="64" rx="2.5" fill="%s" opacity="0.7"/>
  <circle cx="0" cy="-68" r="13" fill="%s" stroke="%s" stroke-width="2"/>
  <circle cx="0" cy="-68" r="10" fill="%s" opacity="%g"/>%s
  <path d="M-7 -74 A 8 8 0 0 1 -2 -77" stroke="%s" stroke-width="2" fill="none" stroke-linecap="round"/>
  <rect x="-26" y="-30" width="52" height="6" rx="3" fill="%s" stroke="%s" stroke-width="1.5"/>
  <circle cx="22" cy="-44" r="3" fill="%s" stroke="%s" stroke-width="1"/>]],
    kit.milk, kit.ink, kit.caramel, kit.choc, kit.ink, kit.lemon, 0.25 + 0.75 * glow, table.concat(bubbles),
    kit.cream, kit.caramel, kit.ink, glow > 0.5 and kit.mint or kit.steeldark, kit.ink)
end

-- The dome; `turn` (degrees) turns the infusion's swirl, `amount` (0..1)
-- how much of it shows.
function inf.dome(turn, amount)
  local swirl = ""
  if amount > 0 then
    local arcs = {}
    for i, colour in ipairs(inf.swirl) do
      arcs[#arcs + 1] = string.format('<path d="M0 -118 m -%d 0 a %d %d 0 0 1 %d 0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="%g" transform="rotate(%g 0 -118)"/>',
        8 + i * 4, 8 + i * 4, 6 + i * 3, 2 * (8 + i * 4), colour, amount, turn + i * 120)
    end
    swirl = table.concat(arcs)
  end
  return funnel .. string.format([[
  <path d="M-28 -96 L-28 -120 A 28 22 0 0 1 28 -120 L28 -96 Z" fill="%s" opacity="0.6"/>%s
  <path d="M-28 -96 L-28 -120 A 28 22 0 0 1 28 -120 L28 -96" fill="none" stroke="%s" stroke-width="2"/>
  <path d="M-20 -104 L-20 -122 A 20 14 0 0 1 -8 -136" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.9"/>
  <rect x="-34" y="-100" width="68" height="7" rx="3" fill="%s" stroke="%s" stroke-width="1.5"/>]],
    kit.sky, swirl, kit.ink, kit.cream, kit.steeldark, kit.ink)
end

-- The trap door in the funnel's neck open by `angle` degrees.
function inf.door(angle)
  return string.format([[
  <g transform="rotate(%g -6 -140)"><rect x="-6" y="-142" width="6" height="4" fill="%s" stroke="%s" stroke-width="1.2"/></g>
  <g transform="rotate(%g 6 -140)"><rect x="0" y="-142" width="6" height="4" fill="%s" stroke="%s" stroke-width="1.2"/></g>]],
    angle, kit.milk, kit.ink, -angle, kit.milk, kit.ink)
end

return inf
