-- The ingredient machine's rig (machine space: origin at the middle of its
-- foot). A cabinet with the bucket's place on its counter (anchor
-- "chocolate"), two pillars carrying a shelf with two ingredient jars and,
-- under the shelf, the feed nozzle. "anim_intro" runs the feed tube down
-- to the bucket (DoAnim) and back up (Reverse); "anim_pump" is the tube
-- down with the ingredient dropping into the bucket and the pump wheel on
-- the right pillar turning (DoAnim, looped by the machine). The jars are
-- drawn in their own space (origin at the middle of a jar's foot) and
-- stand on the shelf at (-15, -134) and (15, -134); each lifts its lid
-- (DoAnim) and closes it (Reverse), in the look of the ingredient
-- unlocked: "default" empty glass, "upgrade1" nuts, "upgrade2"
-- strawberries, "upgrade3" mint.
local kit = include("rigs/machinekit.lua")
local ing = {}

ing.bucket = { 0, -49 }      -- the bucket's foot stands on the counter (y -30)
ing.shelf = -134             -- the jars' foot
ing.jarX = { -15, 15 }
ing.nozzle = -124            -- the feed tube leaves the nozzle here
ing.tube = 46                -- the feed tube's full length: its tip just above the bucket

ing.looks = {
  default = { fill = "#f8eddc", dot = "#f3e2ca", level = 0.25 },
  upgrade1 = { fill = "#c68a4c", dot = "#8a5a36", level = 0.7 },   -- nuts
  upgrade2 = { fill = "#e9a6a6", dot = "#c96f6f", level = 0.7 },   -- strawberries
  upgrade3 = { fill = "#c9e2c1", dot = "#7fae74", level = 0.7 },   -- mint
}

function ing.body()
  return kit.plinth(66) .. string.format([[
  <rect x="-26" y="-134" width="52" height="104" rx="2" fill="#e2c9a2" stroke="%s" stroke-width="1.5"/>
  <rect x="-18" y="-118" width="36" height="22" rx="4" fill="#d4b68c" opacity="0.8"/>
  <rect x="-32" y="-136" width="8" height="108" rx="3" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="24" y="-136" width="8" height="108" rx="3" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="-30" y="-100" width="4" height="64" rx="2" fill="%s" opacity="0.6"/>
  <rect x="-30" y="-31" width="60" height="18" rx="3" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="-26" y="-28" width="52" height="3" rx="1.5" fill="%s" opacity="0.8"/>
  <rect x="-36" y="-142" width="72" height="10" rx="4" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="-32" y="-140" width="64" height="2.5" rx="1.2" fill="%s" opacity="0.9"/>
  <path d="M-6 -132 L6 -132 L3 -124 L-3 -124 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>
  <circle cx="28" cy="-100" r="7" fill="%s" stroke="%s" stroke-width="1.5"/>
  <circle cx="28" cy="-100" r="2" fill="%s"/>
  <circle cx="-20" cy="-22" r="2.5" fill="%s" stroke="%s" stroke-width="1"/>]],
    kit.ink, kit.caramel, kit.ink, kit.caramel, kit.ink, kit.cream, kit.milk, kit.ink, kit.caramel,
    kit.milk, kit.ink, kit.caramel, kit.steeldark, kit.ink, kit.steel, kit.ink, kit.ink, kit.mint, kit.ink)
end

-- The feed tube `length` pixels below the nozzle.
function ing.tubepart(length)
  if length <= 0 then return "" end
  local tip = ing.nozzle + length
  return string.format([[
  <rect x="-3" y="%d" width="6" height="%d" fill="#d8d2c8" stroke="%s" stroke-width="1.5"/>
  <path d="M-5 %d L5 %d L3 %d L-3 %d Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>]],
    ing.nozzle, length - 4, kit.ink, tip - 5, tip - 5, tip, tip, kit.steeldark, kit.ink)
end

-- The pump wheel on the right pillar, turned by `angle` degrees.
function ing.wheelpart(angle)
  return string.format([[
  <g transform="rotate(%g 28 -100)"><circle cx="28" cy="-100" r="8" fill="%s" stroke="%s" stroke-width="1.5"/>
  <path d="M28 -107 L28 -93 M21 -100 L35 -100" stroke="%s" stroke-width="2.5"/></g>
  <circle cx="28" cy="-100" r="2.5" fill="%s" stroke="%s" stroke-width="1"/>]],
    angle, kit.steel, kit.ink, kit.ink, kit.lemon, kit.ink)
end

-- Ingredient dropping from the tube's tip into the bucket.
function ing.dropspart(offset)
  local tip = ing.nozzle + ing.tube
  local out = {}
  for i = 0, 2 do
    local y = tip + 2 + ((i * 5 + offset) % 14)
    out[#out + 1] = string.format('<circle cx="%d" cy="%d" r="2.2" fill="%s" stroke="%s" stroke-width="0.8"/>',
      (i % 2 == 0) and -1 or 2, y, kit.caramel, kit.ink)
  end
  return table.concat(out)
end

-- A jar (own space, foot at the origin) in a look, its lid opened by
-- `open` degrees about its left hinge.
function ing.jar(look, open)
  local l = ing.looks[look]
  local top = -26 + math.floor(24 * (1 - l.level))
  local dots = {}
  for i = 0, 5 do
    dots[#dots + 1] = string.format('<circle cx="%d" cy="%d" r="1.6" fill="%s"/>', -7 + (i % 3) * 7,
      top + 4 + math.floor(i / 3) * 7, l.dot)
  end
  return string.format([[
  <rect x="-11" y="-26" width="22" height="25" rx="4" fill="%s" opacity="0.55" stroke="none"/>
  <rect x="-10" y="%d" width="20" height="%d" rx="3" fill="%s"/>%s
  <rect x="-11" y="-26" width="22" height="25" rx="4" fill="none" stroke="%s" stroke-width="2"/>
  <rect x="-8" y="-23" width="3" height="16" rx="1.5" fill="%s" opacity="0.8"/>
  <g transform="rotate(%g -12 -26)"><rect x="-13" y="-31" width="26" height="6" rx="2.5" fill="%s" stroke="%s" stroke-width="1.5"/>
  <rect x="-3" y="-34" width="6" height="4" rx="1.5" fill="%s" stroke="%s" stroke-width="1.2"/></g>]],
    kit.cream, top, -1 - top, l.fill, table.concat(dots), kit.ink, kit.cream, -open, kit.milk, kit.ink,
    kit.caramel, kit.ink)
end

ing.workscript = kit.func("DoAnim", kit.run(1, 5)) .. kit.func("Reverse", kit.run(5, 1))

return ing
