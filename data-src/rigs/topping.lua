-- The topping machine's rig (machine space: origin at the middle of its
-- foot). A column on the left carries a beam with the topping hopper over
-- a serving dish; the chocolate waits on the dish at the anchor
-- "chocolate". "static_funnel" is the hopper at rest, "anim_funnel" the hopper shaking while its crank turns
-- (DoAnim); "anim_particles" the topping sprinkled from the nozzle onto
-- the chocolate (DoParticles, whose end ends the first work step).
local kit = include("rigs/machinekit.lua")
local top = {}

top.chocolate = { 0, -42 }
top.sprinkles = { kit.strawberry, kit.sky, kit.lemon, kit.mint, kit.cream }

function top.body()
  return kit.plinth(64) .. string.format([[
  <rect x="-32" y="-160" width="9" height="148" rx="3" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="-30" y="-150" width="3" height="120" rx="1.5" fill="%s" opacity="0.6"/>
  <rect x="-34" y="-166" width="44" height="9" rx="4" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="-4" y="-22" width="8" height="10" fill="%s" stroke="%s" stroke-width="1.5"/>
  <ellipse cx="0" cy="-23" rx="24" ry="5" fill="%s" stroke="%s" stroke-width="2"/>
  <ellipse cx="-4" cy="-24.5" rx="14" ry="1.6" fill="%s" opacity="0.9"/>]],
    kit.caramel, kit.ink, kit.cream, kit.milk, kit.ink, kit.steeldark, kit.ink, kit.cream, kit.ink,
    kit.cream)
end

-- The hopper tilted by `tilt` degrees about its nozzle, its crank turned
-- by `crank` degrees.
function top.hopper(tilt, crank)
  local dots = {}
  for i = 0, 9 do
    dots[#dots + 1] = string.format('<rect x="%d" y="%d" width="4" height="2.5" rx="1.2" fill="%s" stroke="%s" stroke-width="0.5"/>',
      -12 + (i % 5) * 5 + math.floor(i / 5) * 2, -162 + math.floor(i / 5) * 8 + (i % 2) * 2, top.sprinkles[i % 5 + 1], kit.ink)
  end
  return string.format([[
  <g transform="rotate(%g 0 -128)">
  <path d="M-20 -170 L20 -170 L7 -134 L-7 -134 Z" fill="%s" stroke="none" opacity="0.75"/>%s
  <path d="M-20 -170 L20 -170 L7 -134 L-7 -134 Z" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round"/>
  <path d="M-14 -166 L-6 -140" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>
  <rect x="-22" y="-176" width="44" height="7" rx="3" fill="%s" stroke="%s" stroke-width="1.5"/>
  <path d="M-5 -134 L5 -134 L3 -124 L-3 -124 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>
  <g transform="rotate(%g 20 -156)"><path d="M20 -156 L30 -156 L30 -148" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>
  <circle cx="30" cy="-147" r="3" fill="%s" stroke="%s" stroke-width="1.2"/></g>
  <circle cx="20" cy="-156" r="3" fill="%s" stroke="%s" stroke-width="1.2"/></g>]],
    tilt, kit.cream, table.concat(dots), kit.ink, kit.cream, kit.milk, kit.ink, kit.steeldark, kit.ink,
    crank, kit.ink, kit.strawberry, kit.ink, kit.steel, kit.ink)
end

-- The topping falling, `t` of the way (0..1) from the nozzle to the dish.
function top.particles(t)
  local out = {}
  for i = 0, 23 do
    local lag = (i % 6) * 0.1
    local f = t - lag
    if f >= 0 and f <= 1 then
      local y = -122 + f * 84
      local x = ((i * 7) % 13 - 6) * (0.4 + 1.2 * f)
      out[#out + 1] = string.format('<rect x="%.1f" y="%.1f" width="5" height="2.6" rx="1.3" fill="%s" stroke="%s" stroke-width="0.6" transform="rotate(%d %.1f %.1f)"/>',
        x - 2, y - 1, top.sprinkles[i % 5 + 1], kit.ink, (i * 53) % 180, x, y)
    end
  end
  return table.concat(out)
end

return top
