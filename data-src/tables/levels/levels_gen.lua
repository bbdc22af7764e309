-- The level files, "levels/goals.xml" and a difficulty summary from the
-- levels table (levels.lua, which says what a row holds). Sources: the
-- table, then the strings files that must hold every level's title.
local gen = ...
local xml = gen.xml

local locations = { "grytviken", "namche", "krakatoa", "kamchatka", "iquitos", "gaberoun" }
local shapes = { bar = true, truffle = true, novelty = true, infusion = true }
local layerKinds = { ingredient = true, chocolate = true, infusion = true, topping = true }
local orderTypes = { chocolate = true, sauce = true, drink = true }

local rows, keys = nil, {}
for _, path in ipairs(gen.sources) do
  if string.match(path, "%.lua$") then
    rows = gen.load(path)
  else
    for _, line in ipairs(gen.lines(path)) do
      local key = string.match(line, "^([%w_%.%-]+)%s*=")
      if key then keys[key] = true end
    end
  end
end
if type(rows) ~= "table" then gen.fail("the levels table returns no rows") end
if #rows ~= 60 then gen.fail("the levels table has " .. #rows .. " rows, not 60") end

local function isInt(v) return type(v) == "number" and v == math.floor(v) end

local function orderXml(o, where)
  if type(o) ~= "table" or not orderTypes[o[1]] then gen.fail(where .. ": an order is { \"chocolate\" | \"sauce\" | \"drink\", ... }") end
  local attrs = { { "type", o[1] } }
  local inner = {}
  if o[1] == "chocolate" then
    if o.shape ~= nil and not shapes[o.shape] then gen.fail(where .. ": unknown shape " .. tostring(o.shape)) end
    if o.mix ~= nil and not (isInt(o.mix) and o.mix >= 0 and o.mix <= 2) then gen.fail(where .. ": mix is 0, 1 or 2") end
    if o.layers ~= nil and not (isInt(o.layers) and o.layers >= 1 and o.layers <= 3) then gen.fail(where .. ": layers is 1-3") end
    table.insert(attrs, { "shape", o.shape })
    table.insert(attrs, { "mix", o.mix })
    table.insert(attrs, { "layers", o.layers })
    local names = {}
    for kind in pairs(o.layer or {}) do table.insert(names, kind) end
    table.sort(names)
    for _, kind in ipairs(names) do
      local option = o.layer[kind]
      if not layerKinds[kind] then gen.fail(where .. ": unknown layer " .. tostring(kind)) end
      if not (isInt(option) and option >= -1) then gen.fail(where .. ": a layer option is -1 (any) or 0 and up") end
      table.insert(inner, xml.tag("layer", { { "type", kind }, { "option", option >= 0 and option or nil } }))
    end
  elseif o.shape or o.mix or o.layers or o.layer then
    gen.fail(where .. ": only chocolate orders have shape, mix, layers or layer")
  end
  return xml.tag("order", attrs, table.concat(inner))
end

local function describe(o)
  if o[1] ~= "chocolate" then return o[1] end
  local parts = { o.shape or "any", o.mix and ({ "dark", "milk", "white" })[o.mix + 1] or "any mix", (o.layers or 1) .. "L" }
  return table.concat(parts, " ")
end

local goals = { "<levelgoals>" }
local summary = {
  "level  location    time  goal  mastery  per-min  layers  choc.decay  cust.decay  scripted  zeppelin",
}
for n, row in ipairs(rows) do
  local where = "level " .. n
  if row[1] ~= n then gen.fail(where .. ": the row is numbered " .. tostring(row[1])) end
  local minutes, seconds = string.match(row[2] or "", "^(%d+):(%d%d)$")
  minutes, seconds = tonumber(minutes), tonumber(seconds)
  if not minutes or seconds >= 60 or minutes * 60 + seconds <= 0 then gen.fail(where .. ": the time is \"m:ss\"") end
  local goal, mastery = row[3], row[4]
  if not (isInt(goal) and isInt(mastery) and goal > 0 and goal < mastery) then
    gen.fail(where .. ": goal and mastery are whole numbers with 0 < goal < mastery")
  end
  local layers = row.layers or 3
  if not (isInt(layers) and layers >= 1 and layers <= 3) then gen.fail(where .. ": layers is 1-3") end
  local chocolate, customer = row.chocolatedecay or 0, row.customerdecay or 0
  if not (isInt(chocolate) and chocolate >= 0) then gen.fail(where .. ": chocolatedecay is a whole number, 0 or more") end
  if not (type(customer) == "number" and customer >= 0) then gen.fail(where .. ": customerdecay is 0 or more") end
  local location = locations[math.floor((n - 1) / 10) + 1]
  local key = string.format("level_%02d_name", n)
  if not keys[key] then gen.fail(where .. ": no string \"" .. key .. "\"") end

  local body = {
    xml.tag("name", {}, key), xml.tag("location", {}, location),
    xml.tag("minutes", {}, tostring(minutes)), xml.tag("seconds", {}, tostring(seconds)),
    xml.tag("goal", {}, tostring(goal)), xml.tag("mastery", {}, tostring(mastery)),
    xml.tag("maxlayers", {}, tostring(layers)),
    xml.tag("chocolatedecay", {}, tostring(chocolate)),
    xml.tag("customerdecay", {}, string.format("%.9g", customer)),
  }
  if row.lockdown then
    local lo, hi = row.lockdown[1], row.lockdown[2]
    if not (type(lo) == "number" and type(hi) == "number" and lo >= 0 and lo <= hi and hi <= 100) then
      gen.fail(where .. ": lockdown is { min, max } within 0-100")
    end
    table.insert(body, xml.tag("lockdown", { { "min", lo }, { "max", hi } }))
  end
  for _, plot in ipairs(row.plots or {}) do table.insert(body, xml.tag("plot", {}, xml.escape(plot))) end
  for _, u in ipairs(row.upgrades or {}) do
    table.insert(body, xml.tag("upgrade", { { "name", u[1] }, { "category", u[2] } }))
  end
  local scripted = {}
  for c, cust in ipairs(row.customers or {}) do
    local cw = where .. " customer " .. c
    if type(cust.type) ~= "string" or cust.type == "" then gen.fail(cw .. ": it needs the customer kind (type)") end
    if cust.station ~= nil and not string.match(cust.station, "^station0[1-6]$") then
      gen.fail(cw .. ": station is one of the tables station01-station06")
    end
    local s, e = cust.start, cust["end"]
    if not (type(s) == "number" and type(e) == "number" and s >= 0 and s <= e and e <= 100) then
      gen.fail(cw .. ": start and end are percent of the level time, start <= end")
    end
    local inner = { xml.tag("type", {}, xml.escape(cust.type)) }
    if cust.name then table.insert(inner, xml.tag("name", {}, xml.escape(cust.name))) end
    if cust.station then table.insert(inner, xml.tag("station", {}, cust.station)) end
    table.insert(inner, xml.tag("start", {}, string.format("%.9g", s)))
    table.insert(inner, xml.tag("end", {}, string.format("%.9g", e)))
    if cust.decay then table.insert(inner, xml.tag("decay", {}, string.format("%.9g", cust.decay))) end
    if cust.tip then table.insert(inner, xml.tag("tip", {}, string.format("%.9g", cust.tip))) end
    local wants = {}
    for k, o in ipairs(cust.orders or {}) do
      table.insert(inner, orderXml(o, cw .. " order " .. k))
      table.insert(wants, describe(o))
    end
    table.insert(body, xml.tag("customer", {}, "\n    " .. table.concat(inner, "\n    ") .. "\n  "))
    table.insert(scripted, (cust.station or "any") .. "@" .. s .. "%:" .. table.concat(wants, "+"))
  end
  local zeppelin = {}
  if row.zeppelin then
    local orders = {}
    for k, o in ipairs(row.zeppelin) do
      table.insert(orders, orderXml(o, where .. " zeppelin order " .. k))
      table.insert(zeppelin, describe(o))
    end
    table.insert(body, xml.tag("zeppelin", {}, "\n    " .. table.concat(orders, "\n    ") .. "\n  "))
  end

  gen.write(string.format("levels/level%02d.xml", n),
            "<level>\n  " .. table.concat(body, "\n  ") .. "\n</level>\n")
  table.insert(goals, "  " .. xml.tag("levelgoal", { { "level", n }, { "goal", goal }, { "mastery", mastery } }))
  local total = minutes * 60 + seconds
  table.insert(summary, string.format("%5d  %-10s %2d:%02d %5d  %7d  %7.1f  %6d  %10s  %10.2f  %8d  %8d", n, location,
    minutes, seconds, goal, mastery, goal * 60 / total, layers, chocolate == 0 and "-" or tostring(chocolate),
    customer, #scripted, #zeppelin))
  if #scripted > 0 then table.insert(summary, "         scripted: " .. table.concat(scripted, ", ")) end
  if #zeppelin > 0 then table.insert(summary, "         zeppelin: " .. table.concat(zeppelin, ", ")) end
end
table.insert(goals, "</levelgoals>\n")
gen.write("levels/goals.xml", table.concat(goals, "\n"))
gen.side("levels_summary.txt", table.concat(summary, "\n") .. "\n")
