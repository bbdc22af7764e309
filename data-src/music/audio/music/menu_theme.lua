-- The menu theme: a calm waltz-free shop tune in F major, 72 beats a
-- minute, twenty bars of four beats (66.7 s) that loop without a seam.
-- Harp-like arpeggios over a soft pad and a round bass; a breathy flute
-- sings the tune for sixteen bars, then bells take the last four while
-- the harmony walks back to the start.

local chords = {
  -- { bass, chord tones low to high }
  { "F2", { "F3", "A3", "C4" } }, { "D2", { "D3", "F3", "A3" } }, { "Bb1", { "Bb2", "D3", "F3" } }, { "C2", { "C3", "E3", "G3" } },
  { "F2", { "F3", "A3", "C4" } }, { "A1", { "A2", "C3", "E3" } }, { "Bb1", { "Bb2", "D3", "F3" } }, { "C2", { "C3", "E3", "G3" } },
  { "D2", { "D3", "F3", "A3" } }, { "Bb1", { "Bb2", "D3", "F3" } }, { "F2", { "F3", "A3", "C4" } }, { "C2", { "C3", "E3", "G3" } },
  { "Bb1", { "Bb2", "D3", "F3" } }, { "C2", { "C3", "E3", "G3" } }, { "F2", { "F3", "A3", "C4" } }, { "F2", { "F3", "A3", "C4" } },
  { "Bb1", { "Bb2", "D3", "F3" } }, { "A1", { "A2", "C3", "E3" } }, { "G1", { "G2", "Bb2", "D3" } }, { "C2", { "C3", "E3", "Bb3" } },
}

local function up(p, n)
  local name, octave = string.match(p, "^(%a[#b]?)(%d)$")
  return name .. (tonumber(octave) + (n or 1))
end

local arpeggio, pad, bass = {}, {}, {}
for bar, c in ipairs(chords) do
  local t = c[2]
  local a, b, d = up(t[1]), up(t[2]), up(t[3])
  local e = up(t[1], 2)
  local pattern = { a, b, d, e, d, b, a, b }
  for i, p in ipairs(pattern) do
    local vel = (i == 1 or i == 5) and 0.75 or 0.55
    table.insert(arpeggio, p .. ":0.5@" .. vel)
  end
  table.insert(pad, t[1] .. "+" .. t[2] .. "+" .. t[3] .. ":4@0.6")
  local root = c[1]
  table.insert(bass, root .. ":2@0.8 " .. up(root) .. ":2@0.55")
end

local melody = table.concat({
  "A4:1.5 G4:0.5 F4:1 C5:1",   "D5:2 C5:1 A4:1",        "Bb4:1.5 A4:0.5 G4:1 F4:1", "G4:3 r:1",
  "A4:1.5 G4:0.5 F4:1 A4:1",   "C5:2 E5:1 D5:1",        "D5:1.5 C5:0.5 Bb4:1 G4:1", "C5:3 r:1",
  "F5:1.5 E5:0.5 D5:1 A4:1",   "Bb4:2 D5:1 C5:1",       "A4:1.5 C5:0.5 F5:1 E5:1",  "D5:1 C5:1 G4:2",
  "F4:1 G4:1 A4:1 Bb4:1",      "C5:1.5 D5:0.5 C5:1 G4:1", "A4:4",                   "r:4",
}, " | ")

local bells = "D6:1@0.5 F5:1@0.4 Bb5:2@0.45 | C6:1@0.5 E5:1@0.4 A5:2@0.45 | " ..
              "Bb5:1@0.5 D5:1@0.4 G5:2@0.45 | E5:1@0.45 G5:1@0.45 Bb5:1@0.45 C6:1@0.5"

return {
  tempo = 72,
  beats = 80,
  peak = 0.5,
  reverb = { mix = 0.35, size = 1.2 },
  tracks = {
    { instrument = "pluck", gain = 0.34, pan = -0.25, reverb = 0.4, notes = table.concat(arpeggio, " ") },
    { instrument = "pad", gain = 0.16, pan = 0.2, reverb = 0.5, notes = table.concat(pad, " ") },
    { instrument = "bass", gain = 0.42, pan = 0, reverb = 0.1, notes = table.concat(bass, " ") },
    { instrument = "flute", gain = 0.36, pan = 0.1, reverb = 0.45, notes = melody },
    { instrument = "bell", gain = 0.22, pan = 0.3, reverb = 0.5, at = 64, notes = bells },
  },
}
