-- "zones/zones.xml" from the layout table (layout.lua says what it holds):
-- zone "avatar" with the aisles, the stations' player points and the
-- player's start, zone "customers" with the tables' seats. Zones come first
-- and each zone lists its points before its connections, as the reader
-- needs.
local gen = ...
local xml = gen.xml
local layout = gen.load(gen.sources[1])
if type(layout) ~= "table" or type(layout.aisles) ~= "table" or type(layout.stations) ~= "table" then
  gen.fail("the layout needs aisles and stations")
end

local function sorted(t)
  local names = {}
  for name in pairs(t) do table.insert(names, name) end
  table.sort(names)
  return names
end

local function checkPoint(p, where)
  if type(p) ~= "table" or type(p[1]) ~= "number" or type(p[2]) ~= "number" or p[1] ~= math.floor(p[1])
     or p[2] ~= math.floor(p[2]) or p[1] < 0 or p[1] >= 800 or p[2] < 0 or p[2] >= 600 then
    gen.fail(where .. ": a point is { x, y } inside the 800 x 600 shop")
  end
end

local points, links, seats = {}, {}, {}
local known = {}
local function addPoint(name, p, where)
  checkPoint(p, where)
  if known[name] then gen.fail(where .. ": the point \"" .. name .. "\" is there twice") end
  known[name] = true
  table.insert(points, { name = name, x = p[1], y = p[2] })
end

local aisleNames = sorted(layout.aisles)
for _, name in ipairs(aisleNames) do addPoint(name, layout.aisles[name], "aisle " .. name) end
if not known["middle_center"] then gen.fail("the aisles need \"middle_center\"") end
for i, c in ipairs(layout.connections or {}) do
  if not (known[c[1]] and known[c[2]]) or c[1] == c[2] then gen.fail("connection " .. i .. " joins no two aisle points") end
  table.insert(links, { c[1], c[2] })
end

-- A station's point is joined to its two nearest aisle points (never to
-- middle_center, which the shop disables).
local function joinNearest(name, p)
  local near = {}
  for _, a in ipairs(aisleNames) do
    if a ~= "middle_center" then
      local q = layout.aisles[a]
      table.insert(near, { a, (q[1] - p[1]) ^ 2 + (q[2] - p[2]) ^ 2 })
    end
  end
  table.sort(near, function(l, r) return l[2] < r[2] or (l[2] == r[2] and l[1] < r[1]) end)
  for k = 1, 2 do table.insert(links, { name, near[k][1] }) end
end

for _, name in ipairs(sorted(layout.stations)) do
  local s = layout.stations[name]
  local number = tonumber(string.match(name, "^station(%d%d)$") or "")
  if not number then gen.fail("station \"" .. name .. "\": stations are named stationNN") end
  addPoint(name, s.player, name .. " player point")
  joinNearest(name, s.player)
  if number >= 1 and number <= 6 then
    if not s.seat then gen.fail(name .. ": a customer table needs its seat") end
    checkPoint(s.seat, name .. " seat")
    table.insert(seats, { name = string.format("customer%02d", number), x = s.seat[1], y = s.seat[2] })
  elseif s.seat then
    gen.fail(name .. ": only the tables station01-06 have seats")
  end
end
for n = 1, 6 do
  if not layout.stations[string.format("station%02d", n)] then gen.fail(string.format("station%02d is missing", n)) end
end
if not layout.stations.station16 then gen.fail("the centre table station16 is missing") end
addPoint("player_start", layout.start, "the player's start")
joinNearest("player_start", layout.start)

local out = { "<zonecontroller>", "  <zone name=\"avatar\">" }
for _, p in ipairs(points) do
  table.insert(out, "    " .. xml.tag("point", { { "name", p.name }, { "x", p.x }, { "y", p.y } }))
end
for _, l in ipairs(links) do
  table.insert(out, "    " .. xml.tag("connection", { { "first", l[1] }, { "second", l[2] } }))
end
table.insert(out, "  </zone>")
table.insert(out, "  <zone name=\"customers\">")
for _, p in ipairs(seats) do
  table.insert(out, "    " .. xml.tag("point", { { "name", p.name }, { "x", p.x }, { "y", p.y } }))
end
table.insert(out, "  </zone>")
table.insert(out, "</zonecontroller>\n")
gen.write("zones/zones.xml", table.concat(out, "\n"))
