-- The delivery's boxing, shared by its two halves (boxing_back behind the chocolate,
-- boxing_front in front of it): 64 frames at the machine's frame delay.
-- The walls rise around the chocolate (frames 1-24), the flaps fold shut
-- (45-58: from frame 58 the box is closed, so the chocolate, hidden by the
-- machine after frame 57 counted from 0, is never seen leaving), then the
-- ribbon is tied (60-64).
local s = include("rigs/special.lua")
local d = s.delivery
return function(front, fn)
  local frames, parts = {}, {}
  local n = 64
  local seq = {}
  for i = 1, n do
    local walls = math.min(1, (i - 1) / 23)
    local lid = i < 45 and 0 or math.min(1, (i - 44) / 14)
    local ribbon = i >= 60
    local name = "box" .. i
    parts[name] = { svg = s.boxpart(walls, lid, ribbon, front), pivot = s.boxpivot }
    frames[i] = { name = name, box = { -28, -68, 28, -16 }, draw = { { name, x = 0, y = d.pad } } }
    seq[i] = tostring(i)
  end
  local script = string.format("function %s() delay(getdelay()); frames{%s}; end", fn, table.concat(seq, ","))
  if fn ~= "DoAnim" then script = script .. "\nfunction DoAnim() " .. fn .. "() end" end
  return {
    padding = 1,
    parts = parts,
    frames = frames,
    script = script,
    contract = { frames = n },
  }
end
