-- Krakatoa's shop: a sunny island tune in F major, 100 beats a minute,
-- sixteen bars of four (38 s) that loop without a seam. A bouncing
-- root-and-fifth bass, a plucked off-beat strum like a small guitar, a
-- flute tune on top and a bell sparkle at each half's end; the last bar's
-- C chord leads back to the first F.

local chords = {
  -- { root, fifth, chord }
  { "F2", "C2", "F3+A3+C4" }, { "Bb1", "F2", "F3+Bb3+D4" }, { "F2", "C2", "F3+A3+C4" }, { "C2", "G1", "E3+G3+C4" },
  { "F2", "C2", "F3+A3+C4" }, { "Bb1", "F2", "F3+Bb3+D4" }, { "C2", "G1", "E3+G3+C4" }, { "C2", "G1", "E3+G3+Bb3" },
  { "D2", "A1", "F3+A3+D4" }, { "A1", "E2", "E3+A3+C4" }, { "Bb1", "F2", "F3+Bb3+D4" }, { "F2", "C2", "F3+A3+C4" },
  { "G1", "D2", "G3+Bb3+D4" }, { "C2", "G1", "E3+G3+C4" }, { "F2", "C2", "F3+A3+C4" }, { "C2", "G1", "E3+G3+Bb3" },
}

local bass, strum = {}, {}
for _, c in ipairs(chords) do
  table.insert(bass, c[1] .. ":1.5@0.8 " .. c[2] .. ":0.5@0.6 " .. c[1] .. ":1@0.7 " .. c[2] .. ":1@0.6")
  table.insert(strum, "r:0.5 " .. c[3] .. ":0.5@0.5 r:0.5 " .. c[3] .. ":0.5@0.4 " ..
                      c[3] .. ":0.5@0.35 " .. c[3] .. ":0.5@0.5 r:0.5 " .. c[3] .. ":0.5@0.4")
end

local melody = table.concat({
  "C5:1 A4:0.5 C5:0.5 F5:1 E5:1", "D5:1.5 C5:0.5 Bb4:2", "A4:0.5 C5:0.5 F5:1 G5:0.5 F5:0.5 E5:1", "E5:1 D5:1 C5:2",
  "C5:1 A4:0.5 C5:0.5 F5:1 A5:1", "G5:1.5 F5:0.5 D5:2", "E5:1 G5:1 F5:1 E5:1", "C5:3 r:1",
  "D5:1 F5:0.5 D5:0.5 A4:2", "C5:1 E5:0.5 C5:0.5 A4:2", "Bb4:1 D5:1 F5:1 D5:1", "C5:2 A4:2",
  "G4:0.5 A4:0.5 Bb4:1 D5:1 G5:1", "E5:1.5 D5:0.5 C5:1 Bb4:1", "A4:1 C5:1 F5:2", "E5:1 G5:1 C5:2",
}, " | ")

local sparkle = "r:28 C6:0.5@0.35 A5:0.5@0.3 F5:0.5@0.3 C6:0.5@0.35 | r:28 F6:0.5@0.3 C6:0.5@0.3 A5:0.5@0.3 F5:0.5@0.35"

return {
  tempo = 100,
  beats = 64,
  peak = 0.5,
  reverb = { mix = 0.25, size = 0.9 },
  tracks = {
    { instrument = "bass", gain = 0.4, pan = 0, reverb = 0.08, notes = table.concat(bass, " ") },
    { instrument = "pluck", gain = 0.26, pan = -0.35, reverb = 0.3, notes = table.concat(strum, " ") },
    { instrument = "flute", gain = 0.34, pan = 0.15, reverb = 0.35, notes = melody },
    { instrument = "bell", gain = 0.16, pan = 0.4, reverb = 0.5, notes = sparkle },
  },
}
