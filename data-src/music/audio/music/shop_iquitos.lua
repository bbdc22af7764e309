-- Iquitos's shop: a lively river-town tune in G major, 104 beats a minute,
-- sixteen bars of four (37 s) that loop without a seam. A plucked
-- marimba-like ostinato, a syncopated bass, a flute tune with bird-call
-- answers on a high bell, and a soft pad like the warm air; the closing D
-- chord leads back to the first G.

local chords = {
  -- { bass, chord tones low to high }
  { "G1", { "G3", "B3", "D4" } }, { "E2", { "E3", "G3", "B3" } }, { "C2", { "C3", "E3", "G3" } }, { "D2", { "D3", "F#3", "A3" } },
  { "G1", { "G3", "B3", "D4" } }, { "E2", { "E3", "G3", "B3" } }, { "A1", { "A2", "C3", "E3" } }, { "D2", { "D3", "F#3", "A3" } },
  { "C2", { "C3", "E3", "G3" } }, { "D2", { "D3", "F#3", "A3" } }, { "B1", { "B2", "D3", "F#3" } }, { "E2", { "E3", "G3", "B3" } },
  { "A1", { "A2", "C3", "E3" } }, { "D2", { "D3", "F#3", "A3" } }, { "G1", { "G3", "B3", "D4" } }, { "D2", { "D3", "F#3", "A3" } },
}

local function up(p)
  local name, octave = string.match(p, "^(%a[#b]?)(%d)$")
  return name .. (tonumber(octave) + 1)
end

local bass, marimba, pad = {}, {}, {}
for _, c in ipairs(chords) do
  local root, t = c[1], c[2]
  table.insert(bass, root .. ":1@0.8 r:0.5 " .. root .. ":0.5@0.55 " .. up(root) .. ":1@0.6 r:0.5 " .. root .. ":0.5@0.5")
  local a, b, d = up(t[1]), up(t[2]), up(t[3])
  for i, p in ipairs({ a, d, b, d, a, d, b, up(a) }) do
    table.insert(marimba, p .. ":0.5@" .. ((i % 2 == 1) and 0.5 or 0.36))
  end
  table.insert(pad, t[1] .. "+" .. t[2] .. "+" .. t[3] .. ":4@0.45")
end

local melody = table.concat({
  "r:1 B4:0.5 D5:0.5 G5:1 F#5:0.5 E5:0.5", "D5:1.5 B4:0.5 G4:2", "E5:0.5 E5:0.5 G5:1 E5:1 C5:1", "D5:2 A4:2",
  "r:1 B4:0.5 D5:0.5 G5:1 A5:0.5 B5:0.5", "G5:1.5 E5:0.5 B4:2", "C5:1 E5:1 A5:1 G5:1", "F#5:3 r:1",
  "G5:0.5 E5:0.5 C5:1 E5:1 G5:1", "A5:0.5 F#5:0.5 D5:1 F#5:1 A5:1", "B5:2 F#5:1 D5:1", "E5:3 r:1",
  "A4:1 C5:1 E5:1 A5:1", "F#5:1.5 E5:0.5 D5:1 C5:1", "B4:2 D5:1 G5:1", "F#5:1 E5:1 D5:2",
}, " | ")

-- Birds in the trees: quick pairs of high notes in the melody's rests.
local birds = "r:14 A6:0.25@0.3 F#6:0.25@0.25 A6:0.25@0.3 r:17.25 E6:0.25@0.3 G6:0.25@0.3 r:15.5 " ..
              "D6:0.25@0.25 B6:0.25@0.3 D6:0.25@0.25 r:15.25"

return {
  tempo = 104,
  beats = 64,
  peak = 0.5,
  reverb = { mix = 0.3, size = 1.0 },
  tracks = {
    { instrument = "bass", gain = 0.4, pan = 0, reverb = 0.08, notes = table.concat(bass, " ") },
    { instrument = "pluck", gain = 0.24, pan = -0.3, reverb = 0.3, notes = table.concat(marimba, " ") },
    { instrument = "pad", gain = 0.1, pan = 0.3, reverb = 0.5, notes = table.concat(pad, " ") },
    { instrument = "flute", gain = 0.34, pan = 0.1, reverb = 0.35, notes = melody },
    { instrument = "bell", gain = 0.12, pan = 0.5, reverb = 0.6, notes = birds },
  },
}
