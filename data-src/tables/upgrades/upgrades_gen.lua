-- The six upgrade files "locations/<location>/upgrades.xml" from the
-- upgrades table (upgrades.lua says what a row holds), and the machines of
-- each location for the data check. Sources: the upgrades table, the levels
-- table (its zeppelin levels) and the strings file that must hold every
-- upgrade's header and text.
local gen = ...
local xml = gen.xml

local locations = { "grytviken", "namche", "krakatoa", "kamchatka", "iquitos", "gaberoun" }
local categories = { station = true, aesthetic = true, gameplay = true }
-- The player's block has a byte for each of the first 75 upgrades of a file.
local blockSize = 75
-- Each upgrade shows its machine's picture (data-src/art/ui/upgrades/).
local thumbnail = "ui/upgrades/"

local table_, levels, keys = nil, nil, {}
for _, path in ipairs(gen.sources) do
  if string.match(path, "upgrades%.lua$") then
    table_ = gen.load(path)
  elseif string.match(path, "levels%.lua$") then
    levels = gen.load(path)
  else
    for _, line in ipairs(gen.lines(path)) do
      local key = string.match(line, "^([%w_%.%-]+)%s*=")
      if key then keys[key] = true end
    end
  end
end
if type(table_) ~= "table" or type(table_.upgrades) ~= "table" or type(table_.machines) ~= "table" then
  gen.fail("the upgrades table returns no { machines, upgrades }")
end
if type(levels) ~= "table" then gen.fail("the levels table returns no rows") end

local function isInt(v) return type(v) == "number" and v == math.floor(v) end

-- The machines of each location, each location having those before it.
local has, known, order = {}, {}, {}
local sofar = {}
for i, location in ipairs(locations) do
  local own = table_.machines[location]
  if type(own) ~= "table" then gen.fail("no machines list for " .. location) end
  for _, m in ipairs(own) do
    if sofar[m] then gen.fail(location .. ": the machine " .. m .. " is there already") end
    sofar[m] = true
    known[m] = true
  end
  has[location] = {}
  order[location] = {}
  for m in pairs(sofar) do has[location][m] = true; table.insert(order[location], m) end
  table.sort(order[location])
end

-- The first level of each location with zeppelin orders.
local zeppelin = {}
for n, row in ipairs(levels) do
  local location = locations[math.floor((n - 1) / 10) + 1]
  if row.zeppelin and not zeppelin[location] then zeppelin[location] = n end
end

-- The rows checked once.
local seen = {}
for r, u in ipairs(table_.upgrades) do
  local where = "upgrade row " .. r
  local name, category, machine = u[1], u[2], u[3]
  if type(name) ~= "string" or not string.match(name, "^k%w+$") then gen.fail(where .. ": a name is k followed by letters and digits") end
  where = where .. " (" .. name .. ")"
  if not categories[category] then gen.fail(where .. ": the category is station, aesthetic or gameplay") end
  if not known[machine] then gen.fail(where .. ": no location has the machine " .. tostring(machine)) end
  gen.ref(thumbnail .. machine, name)
  local id = string.lower(category .. "/" .. name)
  if seen[id] then gen.fail(where .. ": named twice in its category (names ignore case)") end
  seen[id] = u
  if not (type(u.cost) == "number" and u.cost >= 0) then gen.fail(where .. ": cost is 0 or more") end
  if u.from ~= nil and not (isInt(u.from) and u.from >= 0 and u.from <= 9) then gen.fail(where .. ": from is 0-9") end
  if u.gift ~= nil and u.gift ~= "zeppelin" and not (isInt(u.gift) and u.gift >= 0 and u.gift <= 9) then
    gen.fail(where .. ": gift is 0-9 or \"zeppelin\"")
  end
  if u.from == nil and u.gift == nil then gen.fail(where .. ": neither for sale (from) nor given (gift)") end
  for _, key in ipairs({ "header", "content" }) do
    local k = "upgrade_" .. string.lower(name) .. "_" .. key
    if not keys[k] then gen.fail(where .. ": no string \"" .. k .. "\"") end
  end
end
for _, u in ipairs(table_.upgrades) do
  for _, req in ipairs(u.requires or {}) do
    local other = seen[string.lower(u[2] .. "/" .. req)]
    if not other then gen.fail(u[1] .. " requires " .. req .. ", which is no upgrade of " .. u[2]) end
    for _, location in ipairs(locations) do
      if has[location][u[3]] and not has[location][other[3]] then
        gen.fail(u[1] .. " requires " .. req .. ", which " .. location .. " does not have")
      end
    end
  end
end

for i, location in ipairs(locations) do
  local factor = type(table_.prices) == "table" and table_.prices[location]
  if not (type(factor) == "number" and factor > 0) then gen.fail("no price factor for " .. location) end
  if i > 1 and factor < table_.prices[locations[i - 1]] then
    gen.fail(location .. "'s price factor is below the location's before it")
  end
end

local function money(cost, location)
  local c = cost * table_.prices[location]
  return tostring(math.floor(c / 5 + 0.5) * 5)
end

local summary = {}
for i, location in ipairs(locations) do
  local first = (i - 1) * 10 + 1
  local out = { "<upgrades>" }
  local current, count = nil, 0
  for _, u in ipairs(table_.upgrades) do
    if has[location][u[3]] then
      if u[2] ~= current then
        if current then table.insert(out, "  </upgradetype>") end
        current = u[2]
        table.insert(out, "  " .. "<upgradetype" .. xml.attrs({ { "type", current } }) .. ">")
      end
      local body = {
        xml.tag("cost", {}, money(u.cost, location)),
        xml.tag("header", {}, "upgrade_" .. string.lower(u[1]) .. "_header"),
        xml.tag("content", {}, "upgrade_" .. string.lower(u[1]) .. "_content"),
        xml.tag("image", {}, thumbnail .. u[3]),
      }
      if u.from then table.insert(body, 1, xml.tag("minlevel", {}, tostring(first + u.from))) end
      local gift = u.gift
      if gift == "zeppelin" then
        gift = zeppelin[location] and (zeppelin[location] - first) or nil
      end
      if gift then table.insert(body, 1, xml.tag("enabled", {}, tostring(first + gift))) end
      for _, req in ipairs(u.requires or {}) do table.insert(body, xml.tag("requires", {}, xml.escape(req))) end
      table.insert(out, "    " .. xml.tag("upgrade", { { "name", u[1] }, { "hidden", u.hidden and "true" or nil } },
        "\n      " .. table.concat(body, "\n      ") .. "\n    "))
      count = count + 1
    end
  end
  if current then table.insert(out, "  </upgradetype>") end
  table.insert(out, "</upgrades>\n")
  if count > blockSize then gen.fail(location .. ": " .. count .. " upgrades, more than the player's block holds") end
  if zeppelin[location] and not has[location].delivery then
    gen.fail(location .. ": level " .. zeppelin[location] .. " has zeppelin orders but the shop no delivery")
  end
  gen.write("locations/" .. location .. "/upgrades.xml", table.concat(out, "\n"))
  table.insert(summary, location .. " " .. table.concat(order[location], " "))
end
gen.side("upgrades_machines.txt", table.concat(summary, "\n") .. "\n")
