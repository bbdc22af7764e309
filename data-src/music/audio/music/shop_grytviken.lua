-- Grytviken's shop: a slow sea-shanty waltz in D minor for a snowy
-- whaling station, 96 beats a minute, twenty-four bars of three (45 s)
-- that loop without a seam. A plucked oom-pah-pah under a breathy flute;
-- the last eight bars add a few bells like falling snow, and the closing
-- A major bar leads back to the first D minor.

local chords = {
  -- { bass, chord tones } per bar
  { "D2", "D3+F3+A3" }, { "D2", "D3+F3+A3" }, { "C2", "C3+E3+G3" }, { "C2", "C3+E3+G3" },
  { "D2", "D3+F3+A3" }, { "D2", "D3+F3+A3" }, { "A1", "C3+E3+A3" }, { "A1", "C3+E3+A3" },
  { "F2", "C3+F3+A3" }, { "F2", "C3+F3+A3" }, { "C2", "C3+E3+G3" }, { "C2", "C3+E3+G3" },
  { "D2", "D3+F3+A3" }, { "A1", "C3+E3+A3" }, { "D2", "D3+F3+A3" }, { "D2", "D3+F3+A3" },
  { "Bb1", "D3+F3+Bb3" }, { "Bb1", "D3+F3+Bb3" }, { "F2", "C3+F3+A3" }, { "F2", "C3+F3+A3" },
  { "G1", "D3+G3+Bb3" }, { "G1", "D3+G3+Bb3" }, { "A1", "C#3+E3+A3" }, { "A1", "C#3+E3+A3" },
}

local bass, strum, pad = {}, {}, {}
for _, c in ipairs(chords) do
  table.insert(bass, c[1] .. ":1@0.85 r:2")
  table.insert(strum, "r:1 " .. c[2] .. ":1@0.5 " .. c[2] .. ":1@0.42")
  table.insert(pad, c[2] .. ":3@0.5")
end

local melody = table.concat({
  "D4:1 F4:1 A4:1", "D5:2 C5:1", "E4:1 G4:1 C5:1", "E5:2 D5:1",
  "F5:1.5 E5:0.5 D5:1", "A4:3", "C5:1 B4:1 A4:1", "E4:3",
  "F4:1 A4:1 C5:1", "F5:2 E5:1", "E5:1 D5:1 C5:1", "G4:3",
  "A4:1.5 Bb4:0.5 A4:1", "G4:1 F4:1 E4:1", "D4:3", "r:3",
  "D5:1 C5:1 Bb4:1", "F4:2 Bb4:1", "A4:1.5 G4:0.5 F4:1", "C5:3",
  "Bb4:1 A4:1 G4:1", "D5:2 Bb4:1", "A4:1 C#5:1 E5:1", "A4:3",
}, " | ")

-- Snow on the last eight bars: single high notes, far apart.
local snow = "D6:1.5@0.4 r:4.5 | F5:1.5@0.35 r:4.5 | G5:1.5@0.35 r:4.5 | E5:1@0.35 A5:1@0.4 r:4"

return {
  tempo = 96,
  beats = 72,
  peak = 0.5,
  reverb = { mix = 0.3, size = 1.1 },
  tracks = {
    { instrument = "bass", gain = 0.45, pan = 0, reverb = 0.1, notes = table.concat(bass, " ") },
    { instrument = "pluck", gain = 0.3, pan = -0.3, reverb = 0.35, notes = table.concat(strum, " ") },
    { instrument = "pad", gain = 0.1, pan = 0.25, reverb = 0.5, notes = table.concat(pad, " ") },
    { instrument = "flute", gain = 0.36, pan = 0.1, reverb = 0.4, notes = melody },
    { instrument = "bell", gain = 0.18, pan = 0.35, reverb = 0.6, at = 48, notes = snow },
  },
}
