-- The runner of the table generators (Lua 5.1), one run per family:
--
--   lua5.1 run.lua ASSETS REFS SCRIPT OUTPUT... -- SOURCE...
--
-- It loads SCRIPT and calls it with one argument, `gen`, the generator's
-- whole view of the world:
--   gen.sources          the SOURCE paths, in the order given
--   gen.load(path)       runs a Lua source file and returns what it returns
--   gen.lines(path)      the lines of a text file, as a list
--   gen.write(name, s)   writes the data file ASSETS/name; name must be one
--                        of the declared OUTPUTs
--   gen.side(name, s)    writes a file beside REFS (not game data: lists the
--                        data checks read)
--   gen.ref(name, from)  records that the data refers to the data file
--                        `name` (a data path, with or without extension);
--                        the data checks fail when no such file is built
--   gen.fail(msg)        stops with an error naming the family
--   gen.xml              escape(s), attrs(list), tag(name, attrs, inner)
-- Every declared output must be written, so the build's rules and what the
-- generator makes cannot drift apart. Files are written through a
-- temporary name and renamed into place.

local assets, refs, script = arg[1], arg[2], arg[3]
if not (assets and refs and script) then
  io.stderr:write("usage: lua5.1 run.lua ASSETS REFS SCRIPT OUTPUT... -- SOURCE...\n")
  os.exit(2)
end

local outputs, sources = {}, {}
local declared, written = {}, {}
local i, list = 4, outputs
while arg[i] do
  if arg[i] == "--" then list = sources else table.insert(list, arg[i]) end
  i = i + 1
end
for _, o in ipairs(outputs) do declared[o] = true end

local family = string.gsub(script, "^.*/", "")

local function fail(msg)
  io.stderr:write("tablegen " .. family .. ": " .. tostring(msg) .. "\n")
  os.exit(1)
end

local function writefile(path, text)
  local tmp = path .. ".tmp"
  local f = io.open(tmp, "wb")
  if not f then fail("cannot write " .. path) end
  local ok = f:write(text)
  if not (f:close() and ok) then os.remove(tmp); fail("cannot write " .. path) end
  if not os.rename(tmp, path) then os.remove(tmp); fail("cannot write " .. path) end
end

local function mkdirs(path)
  local dir = string.match(path, "^(.*)/[^/]*$")
  if dir and dir ~= "" then os.execute("mkdir -p '" .. string.gsub(dir, "'", "'\\''") .. "'") end
end

local xml = {}
function xml.escape(s)
  s = tostring(s)
  s = string.gsub(s, "&", "&amp;")
  s = string.gsub(s, "<", "&lt;")
  s = string.gsub(s, ">", "&gt;")
  s = string.gsub(s, "\"", "&quot;")
  s = string.gsub(s, "'", "&apos;")
  s = string.gsub(s, "[%z\1-\31]", function(c) return "&#" .. string.byte(c) .. ";" end)
  return s
end
-- attrs: a list of { name, value } pairs (kept in order); nil values are
-- left out, numbers written with up to 9 significant digits.
function xml.attrs(list)
  local out = {}
  for _, pair in ipairs(list) do
    local v = pair[2]
    if v ~= nil then
      if type(v) == "number" then v = string.format("%.9g", v) end
      table.insert(out, " " .. pair[1] .. "=\"" .. xml.escape(v) .. "\"")
    end
  end
  return table.concat(out)
end
function xml.tag(name, attrs, inner)
  if inner == nil or inner == "" then return "<" .. name .. xml.attrs(attrs or {}) .. "/>" end
  return "<" .. name .. xml.attrs(attrs or {}) .. ">" .. inner .. "</" .. name .. ">"
end

local references = {}
local gen = { sources = sources, xml = xml, fail = fail }

function gen.load(path)
  local chunk, err = loadfile(path)
  if not chunk then fail(err) end
  local ok, result = pcall(chunk)
  if not ok then fail(result) end
  return result
end

function gen.lines(path)
  local f = io.open(path, "rb")
  if not f then fail("cannot read " .. path) end
  local text = f:read("*a")
  f:close()
  local lines = {}
  for line in string.gmatch(text .. "\n", "([^\n]*)\n") do
    table.insert(lines, (string.gsub(line, "\r$", "")))
  end
  if lines[#lines] == "" then table.remove(lines) end
  return lines
end

function gen.write(name, text)
  if not declared[name] then fail("writes \"" .. name .. "\", which its rule does not declare") end
  local path = assets .. "/" .. name
  mkdirs(path)
  writefile(path, text)
  written[name] = true
end

function gen.side(name, text)
  local dir = string.match(refs, "^(.*)/[^/]*$") or "."
  mkdirs(dir .. "/" .. name)
  writefile(dir .. "/" .. name, text)
end

function gen.ref(name, from)
  if type(name) ~= "string" or name == "" then fail("an empty data name referred to from " .. tostring(from)) end
  table.insert(references, name .. "\t" .. tostring(from or family))
end

local chunk, err = loadfile(script)
if not chunk then fail(err) end
local ok, result = pcall(chunk, gen)
if not ok then fail(result) end

for _, o in ipairs(outputs) do
  if not written[o] then fail("does not write its declared output \"" .. o .. "\"") end
end
mkdirs(refs)
table.sort(references)
writefile(refs, table.concat(references, "\n") .. (#references > 0 and "\n" or ""))
