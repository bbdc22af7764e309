-- The level files, "levels/goals.xml" and a difficulty summary from the
-- levels table (levels.lua, which says what a row holds). Sources: the
-- table, the upgrades table (which machines a shop has at each level), the
-- customer kinds (data/scripts/customers.lua: their patience and tips), the
-- tuning values (data-src/values: prices, tips, order chances, bonuses) and
-- the strings files that must hold every level's title.
--
-- Levels without hand-written customers get theirs from the row's crowd:
-- a seeded draw (the same every build) spreads them over the level time,
-- a few sent to a table of their own, the rest to any free table, each of
-- a kind the location's visitors list names. Most order what the shop can
-- make (no scripted order); a machine's first levels in the game teach its
-- product with a few scripted orders (see `teaching`).
--
-- Every level's money is estimated for two players (see `players`), and the
-- build fails when a level has no customers, when its goal is above what a
-- steady player earns or its mastery above what a very good one earns.
local gen = ...
local xml = gen.xml

local locations = { "grytviken", "namche", "krakatoa", "kamchatka", "iquitos", "gaberoun" }
local shapes = { bar = true, truffle = true, novelty = true, infusion = true }
local shapeNames = { "bar", "truffle", "novelty" }
local layerKinds = { ingredient = true, chocolate = true, infusion = true, topping = true }
local orderTypes = { chocolate = true, sauce = true, drink = true }

local rows, upgrades, keys, values, kinds = nil, nil, {}, {}, {}
for _, path in ipairs(gen.sources) do
  if string.match(path, "/values/[^/]+%.lua$") then
    for _, v in ipairs(gen.load(path)) do values[v[1]] = v[2] end
  elseif string.match(path, "/scripts/customers%.lua$") then
    -- It returns objects, the local kinds and the posse: every kind counts.
    local chunk, err = loadfile(path)
    if not chunk then gen.fail(err) end
    local ok, _, locals, posse = pcall(chunk)
    if not ok then gen.fail(locals) end
    for _, list in ipairs({ locals or {}, posse or {} }) do
      for _, k in ipairs(list) do
        if type(k) == "table" and k.name then kinds[k.name] = k end
      end
    end
  elseif string.match(path, "upgrades%.lua$") then
    upgrades = gen.load(path)
  elseif string.match(path, "levels%.lua$") then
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
if type(upgrades) ~= "table" or type(upgrades.upgrades) ~= "table" or type(upgrades.machines) ~= "table" then
  gen.fail("the upgrades table returns no { machines, upgrades }")
end
if type(rows.visitors) ~= "table" then gen.fail("the levels table has no visitors (kinds per location)") end

local function value(name)
  local v = values[name]
  if type(v) ~= "number" then gen.fail("the tuning value \"" .. name .. "\" is not in data-src/values") end
  return v
end

local function isInt(v) return type(v) == "number" and v == math.floor(v) end

-- A seeded draw (the minimal standard generator; exact in Lua's doubles).
local function draw(seed)
  local x = (seed * 7919) % 2147483646 + 1
  local r = {}
  function r.next()
    x = (16807 * x) % 2147483647
    return (x - 1) / 2147483646
  end
  function r.int(n) return math.min(n, math.floor(r.next() * n) + 1) end
  return r
end

-- Which upgrades each location's shop has (a location has the machines of
-- those before it), and from which level into the location each one is
-- given or can be bought.
local firstZeppelin = {}
for n, row in ipairs(rows) do
  local location = locations[math.floor((n - 1) / 10) + 1]
  if row.zeppelin and not firstZeppelin[location] then firstZeppelin[location] = n end
end
local machineHome = {}
for i, location in ipairs(locations) do
  for _, m in ipairs(upgrades.machines[location] or {}) do
    if not machineHome[m] then machineHome[m] = i end
  end
end
local byName = {}
for _, u in ipairs(upgrades.upgrades) do byName[u[1]] = u end

-- The first level at which a shop can buy: levels 1-3 open without the
-- pre-level window.
local firstPurchase = 4

-- Whether the shop of level n has the upgrade, for a player who buys what
-- is for sale `lag` levels after it opens (nil: never buys).
local function owns(name, n, lag)
  local u = byName[name]
  if not u then return false end
  local loc = math.floor((n - 1) / 10) + 1
  local home = machineHome[u[3]]
  if not home or home > loc then return false end
  local into = n - ((loc - 1) * 10 + 1)
  if u.gift == "zeppelin" then
    local z = firstZeppelin[locations[loc]]
    if z and n >= z then return true end
  elseif isInt(u.gift) and into >= u.gift then
    return true
  end
  return lag ~= nil and isInt(u.from) and into >= u.from + lag and n >= firstPurchase
end

-- What a machine's upgrade lets a customer order. Gifts teach exactly their
-- product; a layer machine that is only for sale is taught with "any option"
-- of its layer, which the shop composes only from what it can make (without
-- the machine the order is a chocolate without that layer).
local products = {
  kMixer = function(n) return { "chocolate", mix = n - 1, layers = 1 } end,
  kPress = function(n) return shapeNames[n] and { "chocolate", shape = shapeNames[n], layers = 1 } end,
  kIngredient = function(n) return { "chocolate", layers = 2, layer = { ingredient = n - 1 } } end,
  kTopping = function(n) return { "chocolate", layers = 2, layer = { topping = n - 1 } } end,
  kInfusion = function(n) return { "chocolate", shape = "infusion", layers = 2, layer = { infusion = n - 1 } } end,
  kSauce = function(n) return n == 1 and { "sauce" } end,
  kDrink = function(n) return n == 1 and { "drink" } end,
}
local layerMachines = { kIngredient = "ingredient", kTopping = "topping" }

-- The scripted orders each level teaches: level -> list of orders, two in
-- the first level a machine's product can be had, one in the next. Only
-- the first location with the machine teaches it; a level with hand-written
-- customers teaches by itself.
local teaching = {}
local function teach(n, order, count)
  if n > 60 or rows[n].customers then return end
  teaching[n] = teaching[n] or {}
  for _ = 1, count do table.insert(teaching[n], order) end
end
for _, u in ipairs(upgrades.upgrades) do
  local family, index = string.match(u[1], "^(k%a-)(%d)$")
  local make = family and products[family]
  local order = make and make(tonumber(index))
  local home = machineHome[u[3]]
  if order and home then
    local first = (home - 1) * 10 + 1
    local at
    if isInt(u.gift) then
      at = first + u.gift
    elseif layerMachines[family] and index == "1" and isInt(u.from) then
      order = { "chocolate", layers = 2, layer = { [layerMachines[family]] = -1 } }
      at = math.max(first + u.from, firstPurchase)
      while at <= first + 9 and (rows[at].layers or 3) < 2 do at = at + 1 end
      if at > first + 9 then at = nil end
    end
    if at and at > 1 then
      teach(at, order, 2)
      teach(at + 1, order, 1)
    end
  end
end

-- The two players the goals are judged by: the share of the customers
-- they serve, how long a customer waits for its order (s), how many
-- customers they serve in one go (the combo chains), the seconds an order
-- takes them (and each layer more), the share of zeppelin orders they fill,
-- and how many levels after it opens they buy a machine (nil: never).
-- Measured in the shop: one customer served from menu to money, a dark bar
-- from the mixer and the press, one after the other, takes about 15 s; a
-- player who works on the next order while the machines run takes less.
local players = {
  steady = { served = 0.85, wait = 35, batch = 1.5, order = 12, layer = 4, zeppelin = 0.5, lag = 1 },
  good = { served = 1.0, wait = 18, batch = 3, order = 8, layer = 3, zeppelin = 1.0, lag = 0 },
}

-- The layers of a chocolate order as the shop of level n makes it: a layer
-- asked with its option comes (a gift taught it), one asked with any option
-- only with its machine, and the layers left open are the ingredient and
-- topping the shop has (for one open layer, either of the two by a coin).
local function orderLayers(o, n, lag)
  if o[1] ~= "chocolate" then return 0 end
  local total = o.layers or 1
  local free = { ingredient = owns("kIngredient1", n, lag), topping = owns("kTopping1", n, lag) }
  local layers, asked = 1, 0
  for kind, option in pairs(o.layer or {}) do
    if kind ~= "chocolate" then
      asked = asked + 1
      if option >= 0 or kind == "infusion" or free[kind] then layers = layers + 1 end
      free[kind] = nil
    end
  end
  local avail = (free.ingredient and 1 or 0) + (free.topping and 1 or 0)
  local open = total - 1 - asked
  if open == 1 then
    layers = layers + math.min(1, avail / 2)
  elseif open >= 2 then
    layers = layers + math.min(open, avail)
  end
  return math.min(layers, total)
end

-- Layers of a chocolate the shop composes at random: 1 to max layers.
local function randomLayers(maxLayers, n, lag)
  local sum = 0
  for count = 1, maxLayers do sum = sum + orderLayers({ "chocolate", layers = count }, n, lag) end
  return sum / maxLayers
end

local function orderPrice(o, n, lag, layerPrice)
  if o[1] == "sauce" then return value("sauce_price") end
  if o[1] == "drink" then return value("drink_price") end
  return orderLayers(o, n, lag) * layerPrice
end

-- The money a player earns in level n from its customers and the zeppelin,
-- and the share of the level time (and a little after) that serving all
-- its customers would take that player.
local function estimate(p, n, row, customers, seconds)
  local lag = p.lag
  local layers = randomLayers(row.layers or 3, n, lag)
  local layerPrice = value("layer_price") * value("salemodifier")
  local k = n % 10
  local m = value("multi_order_min_level")
  local multi = k >= m and math.min(100, value("multi_order_chance") * (k - m + 1)) / 100 or 0
  local perChain = (value("menu_combobonus") + value("service_combobonus") + value("payout_combobonus"))
  local combo = perChain * (p.batch - 1) / 2
  local money, work = 0, 0
  for _, c in ipairs(customers) do
    local kind = kinds[c.type]
    local orders, price, orderWork = 0, 0, 0
    if c.orders and #c.orders > 0 then
      for _, o in ipairs(c.orders) do
        orders = orders + 1
        price = price + orderPrice(o, n, lag, layerPrice)
        orderWork = orderWork + p.order + p.layer * (orderLayers(o, n, lag) - 1)
      end
    else
      orders = 1 + multi
      price = orders * layers * layerPrice
      orderWork = orders * (p.order + p.layer * (layers - 1))
    end
    local loss = p.wait * 1000 * (100 / kind.decay) * value("patience_decay_modifier") * (1 + (row.customerdecay or 0))
    local patience = math.max(0, math.min(100, 100 - loss + value("order_patience_bonus") * orders))
    local tip = value("tipmodifier") * patience / 100 * kind.tip
    money = money + price + tip + combo
    work = work + orderWork
  end
  -- As many as the player can serve in the level time (and a little after).
  local share = math.min(p.served, (seconds + 20) / math.max(work, 1))
  money = money * share
  if owns("kDelivery1", n, lag) then
    local deliveries = math.floor(seconds / (value("delivery_interval") / 1000 + 15))
    local list = row.zeppelin or {}
    for d = 1, deliveries do
      local o = list[d]
      local price = o and orderPrice(o, n, lag, layerPrice) or layers * layerPrice
      money = money + p.zeppelin * price
    end
  end
  return math.floor(money), work / (seconds + 20)
end

-- The customers of a level without hand-written ones, from its row.
local function generate(n, row, location)
  local crowd, named = row.crowd, row.named or 0
  if not (isInt(crowd) and crowd >= 1) then
    gen.fail("level " .. n .. ": it has no customers (a crowd of 1 or more, or customers)")
  end
  if not (isInt(named) and named >= 0 and named <= crowd) then gen.fail("level " .. n .. ": named is 0 to crowd") end
  local visitors = rows.visitors[location]
  if type(visitors) ~= "table" or #visitors == 0 then gen.fail(location .. ": no visitors") end
  local r = draw(n)
  -- Arrival percents: the first at the opening, the last at `last`; the
  -- gaps narrow as the level goes on (a calm start), each moved by up to a
  -- third of its gap.
  local last, curve = 78, 0.85
  local starts = {}
  for i = 1, crowd do
    local x = crowd == 1 and 0 or (i - 1) / (crowd - 1)
    local at = last * x ^ curve
    if i > 1 then
      local gap = at - last * ((i - 2) / (crowd - 1)) ^ curve
      at = at + (r.next() - 0.5) * gap * 2 / 3
    end
    starts[i] = math.floor(at * 2 + 0.5) / 2
  end
  table.sort(starts)
  -- The few who want a table of their own (never the first customer).
  local own = {}
  local candidates = {}
  for i = 2, crowd do table.insert(candidates, i) end
  for _ = 1, math.min(named, #candidates) do
    local pick = table.remove(candidates, r.int(#candidates))
    own[pick] = string.format("station%02d", r.int(6))
  end
  local lessons = teaching[n] or {}
  local customers = {}
  for i = 1, crowd do
    local c = { type = visitors[r.int(#visitors)], station = own[i], start = starts[i] }
    c["end"] = math.min(100, starts[i] + 30)
    -- Lessons go to the second, fourth, sixth... customer: early, not first.
    local lesson = lessons[i / 2]
    if i % 2 == 0 and lesson then c.orders = { lesson } end
    table.insert(customers, c)
  end
  return customers
end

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
  for kind, option in pairs(o.layer or {}) do table.insert(parts, kind .. (option >= 0 and option or "*")) end
  return table.concat(parts, " ")
end

local goals = { "<levelgoals>" }
local summary = {
  "Money per level as estimated for a steady player (serves most customers, buys a machine a level after",
  "it opens) and a very good one (serves all, quickly, in chains); the goal must not be above the first,",
  "the mastery not above the second. load: the share of the level time a very good player needs to serve",
  "every customer.",
  "",
  "level  location    time  cust  s/cust  load  named  goal  steady  mastery  good  goal/st  mast/good  layers  choc.decay  cust.decay  scripted  zeppelin",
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
  local list = row.customers or generate(n, row, location)
  if #list == 0 then gen.fail(where .. ": it has no customers") end
  local scripted, named = {}, 0
  for c, cust in ipairs(list) do
    local cw = where .. " customer " .. c
    if type(cust.type) ~= "string" or cust.type == "" then gen.fail(cw .. ": it needs the customer kind (type)") end
    if not kinds[cust.type] then gen.fail(cw .. ": the kind \"" .. cust.type .. "\" is not in scripts/customers.lua") end
    if cust.station ~= nil and not string.match(cust.station, "^station0[1-6]$") then
      gen.fail(cw .. ": station is one of the tables station01-station06")
    end
    if cust.station then named = named + 1 end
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
    if #wants > 0 then
      table.insert(scripted, (cust.station or "any") .. "@" .. s .. "%:" .. table.concat(wants, "+"))
    end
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

  local total = minutes * 60 + seconds
  local steady = estimate(players.steady, n, row, list, total)
  local good, load = estimate(players.good, n, row, list, total)
  if goal > steady then
    gen.fail(string.format("%s: the goal %d is above what a steady player earns from its customers (%d)", where, goal, steady))
  end
  if mastery > good then
    gen.fail(string.format("%s: the mastery %d is above what a very good player earns from its customers (%d)", where, mastery, good))
  end

  gen.write(string.format("levels/level%02d.xml", n),
            "<level>\n  " .. table.concat(body, "\n  ") .. "\n</level>\n")
  table.insert(goals, "  " .. xml.tag("levelgoal", { { "level", n }, { "goal", goal }, { "mastery", mastery } }))
  table.insert(summary, string.format(
    "%5d  %-10s %2d:%02d  %4d  %6.1f  %4.2f  %5d  %4d  %6d  %7d  %4d  %7.2f  %9.2f  %6d  %10s  %10.2f  %8d  %8d",
    n, location, minutes, seconds, #list, total / #list, load, named, goal, steady, mastery, good, goal / steady,
    mastery / good, layers, chocolate == 0 and "-" or tostring(chocolate), customer, #scripted, #zeppelin))
  if #scripted > 0 then table.insert(summary, "         scripted: " .. table.concat(scripted, ", ")) end
  if #zeppelin > 0 then table.insert(summary, "         zeppelin: " .. table.concat(zeppelin, ", ")) end
end
table.insert(goals, "</levelgoals>\n")
gen.write("levels/goals.xml", table.concat(goals, "\n"))
gen.side("levels_summary.txt", table.concat(summary, "\n") .. "\n")
