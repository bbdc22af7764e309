-- The string files: every source file of one language (data-src/strings/
-- LANG/*.txt, in name order) merged into the spreadsheet-XML rows the string
-- table reads, one row per key.
--
-- Source lines:
--   # a comment                  (only at the start of a line)
--   key = text                   text runs to the end of the line; "\n" in
--                                it is a line break, "\\" a backslash
--   @face NAME                   the keys after it are shown in that face
--                                ("myriad_pro" until the first @face)
-- A key may be defined once per language; a second definition fails the
-- build, so two files cannot fight over one text. Percent signs are kept as
-- written: "%%" is one percent sign on screen, "%1%" the first parameter,
-- "%key%" another text.
local gen = ...
local lang = string.match(gen.sources[1] or "", "/([^/]+)/[^/]+%.txt$")
if not lang then gen.fail("no string sources") end

local rows, faces, seen = {}, {}, {}
for _, path in ipairs(gen.sources) do
  local face = "myriad_pro"
  for n, line in ipairs(gen.lines(path)) do
    local where = path .. ":" .. n
    if string.match(line, "^%s*$") or string.match(line, "^#") then
      -- blank or comment
    elseif string.match(line, "^@face%s") then
      face = string.match(line, "^@face%s+([%w_]+)%s*$")
      if not face then gen.fail(where .. ": @face takes one face name") end
    else
      local key, text = string.match(line, "^([%w_%.%-]+)%s*=%s?(.-)%s*$")
      if not key then gen.fail(where .. ": expected key = text") end
      if seen[key] then gen.fail(where .. ": \"" .. key .. "\" is already defined at " .. seen[key]) end
      seen[key] = where
      text = string.gsub(text, "\\(.)", function(c)
        if c == "n" then return "\n" elseif c == "\\" then return "\\" end
        gen.fail(where .. ": unknown escape \\" .. c)
      end)
      table.insert(rows, "<Row><Cell><Data>" .. gen.xml.escape(key) .. "</Data></Cell><Cell><Data>" ..
                         gen.xml.escape(text) .. "</Data></Cell></Row>")
      table.insert(faces, face .. "\t" .. key .. "\t" .. string.gsub(text, "[\t\n]", " "))
    end
  end
end

local doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Workbook>\n<Worksheet Name=\"" .. lang ..
            "\">\n<Table>\n" .. table.concat(rows, "\n") .. "\n</Table>\n</Worksheet>\n</Workbook>\n"
gen.write("strings/" .. lang .. "/strings.xml", doc)
if lang == "en" then gen.write("strings.xml", doc) end
gen.side("strings_" .. lang .. ".faces", table.concat(faces, "\n") .. "\n")
