-- The zeppelin's engine while it flies: a soft low putter of a small
-- motor over a steady hum, two seconds that loop without a seam (played
-- looped by the game). Kept quiet and low so effects sit on top of it.
local putter = {}
for i = 1, 16 do
  local vel = (i % 2 == 1) and 0.7 or 0.45
  table.insert(putter, "A1:0.25@" .. vel)
end
return {
  tempo = 120, beats = 4,
  peak = 0.35,
  reverb = { mix = 0.1, size = 0.4 },
  tracks = {
    { instrument = "bass", gain = 0.7, pan = 0, reverb = 0.1, notes = table.concat(putter, " ") },
    { instrument = "pad", gain = 0.35, pan = 0, reverb = 0.2, notes = "A1+E2:4@0.5" },
  },
}
