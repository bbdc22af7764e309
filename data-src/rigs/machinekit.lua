-- Shared drawing for the back-wall machines (ingredient machine, infuser,
-- topping machine, dispensers). Every sheet is drawn in its machine's own
-- space: origin at the middle of the machine's foot, y up is negative, so
-- every part of a machine sits at x = y = 0 in its definition.
--
-- A frame's picture is one SVG whose viewBox is the frame's box, so the
-- drawing itself is written in machine coordinates and art, anchors and
-- boxes cannot drift apart.
local kit = {}

kit.ink = "#3b2314"
kit.choc = "#6b3f22"
kit.milk = "#8a5a36"
kit.caramel = "#c68a4c"
kit.cream = "#fbf3e4"
kit.wall = "#f3e2ca"
kit.steel = "#b9b3aa"
kit.steeldark = "#8a8178"
kit.strawberry = "#e9a6a6"
kit.sky = "#a9d4ea"
kit.deep = "#3d6f8c"
kit.mint = "#c9e2c1"
kit.lemon = "#f3d38a"

-- An SVG of the box { left, top, right, bottom } drawn in machine space.
function kit.svg(box, body)
  local w, h = box[3] - box[1], box[4] - box[2]
  return string.format('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">%s</svg>',
    w, h, box[1], box[2], w, h, body)
end

-- A sheet description from a list of frames { name, body, anchors } that
-- share one box; `extra` adds script, contract and the like. With
-- extra.scale the drawing, its box and its anchors are scaled about the
-- machine's foot (the origin), so a rig drawn at one size can ship smaller.
function kit.sheet(box, frames, extra)
  local scale = extra and extra.scale or 1
  local function s(v) return v * scale end
  local b = { math.floor(s(box[1])), math.floor(s(box[2])), math.ceil(s(box[3])), math.ceil(s(box[4])) }
  local parts, list = {}, {}
  for i, f in ipairs(frames) do
    local key = "p" .. i
    local body = f.body
    if scale ~= 1 then body = string.format('<g transform="scale(%g)">%s</g>', scale, body) end
    local anchors
    if f.anchors then
      anchors = {}
      for name, at in pairs(f.anchors) do
        anchors[name] = { math.floor(s(at[1]) + 0.5), math.floor(s(at[2]) + 0.5) }
      end
    end
    parts[key] = { svg = kit.svg(b, body) }
    list[i] = { name = f.name, box = b, draw = { { key, x = b[1], y = b[2] } }, anchors = anchors }
  end
  local sheet = { padding = 2, parts = parts, frames = list }
  for k, v in pairs(extra or {}) do
    if k ~= "scale" then sheet[k] = v end
  end
  return sheet
end

-- "a,a+1,..,b" (or downward when b < a), for frames{...}.
function kit.run(a, b)
  local out, step = {}, (b >= a) and 1 or -1
  for i = a, b, step do out[#out + 1] = tostring(i) end
  return table.concat(out, ",")
end

-- A work function at the machine's frame delay over the frame lists given
-- (strings of kit.run), with `between` (Lua text such as "unlock()") run
-- after the first list.
function kit.func(name, first, between, rest)
  local body = string.format("delay(getdelay()); frames{%s};", first)
  if between then body = body .. " " .. between .. ";" end
  if rest then body = body .. string.format(" frames{%s};", rest) end
  return string.format("function %s() %s end\n", name, body)
end

-- The foot every machine stands on: a plinth `w` wide and its shadow.
function kit.plinth(w, colour)
  return string.format([[
  <ellipse cx="0" cy="-2" rx="%g" ry="4" fill="%s" opacity="0.25"/>
  <rect x="%g" y="-14" width="%g" height="13" rx="5" fill="%s" stroke="%s" stroke-width="2"/>
  <rect x="%g" y="-12" width="%g" height="3" rx="1.5" fill="%s" opacity="0.7"/>]],
    w / 2, kit.ink, -w / 2, w, colour or kit.milk, kit.ink, -w / 2 + 5, w - 10, kit.caramel)
end

return kit
