-- "values.xml": the tuning values, merged from data-src/values/*.lua (one
-- file per family of values, in name order). Each file returns a list:
--
--   return {
--     { "walkspeed", 1.5 },
--     { "angry_customer_limit", 5, min = 0, max = 20 },
--     { "current_worth", 0, saved = true },
--     { "tipmodifier", 1, modify = { { 0.1, upgrade = "tipjar", category = "counter" },
--                                    { 0.05, plot = "sign" }, { 0, byval = "x" }, { 0.5 } } },
--   }
--
-- A name may appear once in all the files together; a second one fails the
-- build (the game would silently keep the later one).
local gen = ...
local seen = {}
local out = { "<values>" }
for _, path in ipairs(gen.sources) do
  local list = gen.load(path)
  if type(list) ~= "table" then gen.fail(path .. ": must return a list of values") end
  for i, v in ipairs(list) do
    local where = path .. " entry " .. i
    local name, number = v[1], v[2]
    if type(name) ~= "string" or not string.match(name, "^[%w_]+$") then
      gen.fail(where .. ": the first field is the value's name (letters, digits, _)")
    end
    if type(number) ~= "number" then gen.fail(where .. " (" .. name .. "): the second field is its number") end
    if seen[name] then gen.fail(where .. ": \"" .. name .. "\" is already given by " .. seen[name]) end
    seen[name] = where
    if v.saved ~= nil and type(v.saved) ~= "boolean" then gen.fail(where .. ": saved is true or false") end
    if v.min ~= nil and v.max ~= nil and v.min > v.max then gen.fail(where .. ": min above max") end
    local attrs = { { "name", name }, { "value", number }, { "min", v.min }, { "max", v.max },
                    { "saved", v.saved and "true" or nil } }
    local mods = {}
    for k, m in ipairs(v.modify or {}) do
      if type(m[1]) ~= "number" then gen.fail(where .. " modify " .. k .. ": the first field is the amount") end
      local kinds = (m.upgrade and 1 or 0) + (m.plot and 1 or 0) + (m.byval and 1 or 0)
      if kinds > 1 then gen.fail(where .. " modify " .. k .. ": one of upgrade, plot, byval at most") end
      table.insert(mods, "    " .. gen.xml.tag("modify", { { "value", m[1] }, { "upgrade", m.upgrade },
        { "category", m.category }, { "plot", m.plot }, { "byval", m.byval } }))
    end
    if #mods > 0 then
      table.insert(out, "  <value" .. gen.xml.attrs(attrs) .. ">\n" .. table.concat(mods, "\n") .. "\n  </value>")
    else
      table.insert(out, "  " .. gen.xml.tag("value", attrs))
    end
  end
end
table.insert(out, "</values>\n")
gen.write("values.xml", table.concat(out, "\n"))
