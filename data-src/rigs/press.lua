-- The press's rig. Every sheet of the press is drawn in the press's own
-- space: origin at the middle of its foot, y up is negative, so body,
-- door, weight, wheel and fill all sit at x = y = 0 in the definition. The
-- bucket stands on the mould at the anchor "bucket" (0, -120); its content
-- drops 46 pixels through the trap door, and the pressed chocolate waits
-- on the tray at the anchor "chocolate" (0, -40).
--
-- Work animations play at the machine's frame delay (delay(getdelay())).
-- The weight's DoAnim_<mix> shows its impact at frame 5 (0-based) and then
-- calls unlock(); the door's DoDoor calls drop() as it opens.
local press = {}

press.ink = "#3b2314"
press.steel = "#b9b3aa"
press.mixes = { [0] = "#5a3520", "#a8713f", "#f3e2ca" }
press.bucket = { 0, -120 }
press.chocolate = { 0, -40 }

local function svg(w, h, body)
  return string.format('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>', w, h, body)
end
press.svg = svg

-- The body: two columns, a crossbar and the tray; `shake` lifts the tray
-- a little (the strike frame).
function press.bodypart(shake)
  return svg(120, 200, string.format([[
  <rect x="6" y="10" width="14" height="186" rx="3" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="100" y="10" width="14" height="186" rx="3" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="2" y="4" width="116" height="16" rx="4" fill="#8a5a36" stroke="%s" stroke-width="2"/>
  <rect x="14" y="%d" width="92" height="10" rx="3" fill="#8a8178" stroke="%s" stroke-width="2"/>
  <rect x="30" y="88" width="60" height="8" rx="2" fill="#6d655d" stroke="%s" stroke-width="2"/>]],
    press.steel, press.ink, press.steel, press.ink, press.ink, 164 - shake, press.ink, press.ink))
end

-- The weight, `drop` pixels down from its rest under the crossbar.
function press.weightpart(drop)
  return svg(80, 140, string.format([[
  <rect x="36" y="0" width="8" height="%d" fill="#8a8178" stroke="%s" stroke-width="1.5"/>
  <rect x="6" y="%d" width="68" height="26" rx="4" fill="#4e4a46" stroke="%s" stroke-width="2"/>
  <rect x="12" y="%d" width="56" height="4" rx="2" fill="#fbf3e4" opacity="0.5"/>]],
    10 + drop, press.ink, 10 + drop, press.ink, 14 + drop))
end

-- The trap door open by `angle` degrees (two leaves hinged at the sides).
function press.doorpart(angle)
  return svg(64, 40, string.format([[
  <g transform="rotate(%g 4 4)"><rect x="2" y="1" width="29" height="6" fill="#8a5a36" stroke="%s" stroke-width="1.5"/></g>
  <g transform="rotate(%g 60 4)"><rect x="33" y="1" width="29" height="6" fill="#8a5a36" stroke="%s" stroke-width="1.5"/></g>]],
    angle, press.ink, -angle, press.ink))
end

-- The drive wheel turned by `angle` degrees.
function press.wheelpart(angle)
  return svg(44, 44, string.format([[
  <g transform="rotate(%g 22 22)"><circle cx="22" cy="22" r="19" fill="%s" stroke="%s" stroke-width="2"/>
  <path d="M22 5 L22 39 M5 22 L39 22" stroke="%s" stroke-width="3"/>
  <circle cx="22" cy="22" r="5" fill="#8a8178" stroke="%s" stroke-width="1.5"/></g>]],
    angle, press.steel, press.ink, press.ink, press.ink))
end

-- The mould filling to `level` (0..1) with the mix's colour.
function press.fillpart(colour, level)
  local h = math.floor(30 * level + 0.5)
  return svg(64, 36, string.format([[
  <path d="M2 2 L62 2 L56 34 L8 34 Z" fill="#d8d2c8" stroke="%s" stroke-width="2"/>
  <rect x="9" y="%d" width="46" height="%d" fill="%s"/>]], press.ink, 33 - h, h, colour))
end

-- A work script for `names` (a list of function names) over n frames.
function press.workscript(names, n)
  local lines = {}
  for _, name in ipairs(names) do
    local seq = {}
    for i = 1, n do seq[i] = tostring(i) end
    lines[#lines + 1] = string.format("function %s() delay(getdelay()); frames{%s}; end", name, table.concat(seq, ","))
  end
  return table.concat(lines, "\n")
end

return press
