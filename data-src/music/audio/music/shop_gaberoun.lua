-- Gaberoun's shop: a slow desert-caravan air on D with its raised third
-- and lowered second, 80 beats a minute, sixteen bars of four (48 s) that
-- loop without a seam. A pad holds the D drone, the bass walks a gentle
-- camel's step, a plucked string plays the tune for eight bars, then keeps
-- time under a flute that answers it for eight, ending on D where the
-- loop begins.

local chords = {
  "D3+F#3+A3", "D3+F#3+A3", "D3+G3+Bb3", "D3+G3+Bb3",
  "D3+F#3+A3", "D3+F#3+A3", "C3+Eb3+G3", "D3+F#3+A3",
  "D3+G3+Bb3", "D3+G3+Bb3", "D3+F#3+A3", "D3+F#3+A3",
  "C3+Eb3+G3", "C3+Eb3+G3", "D3+F#3+A3", "D3+F#3+A3",
}

local pad, bass = {}, {}
for _, c in ipairs(chords) do
  table.insert(pad, c .. ":4@0.5")
  local root = string.match(c, "^(%a[#b]?)%d")
  local low = (root == "C") and "C2" or "D2"
  table.insert(bass, low .. ":1@0.8 r:0.5 " .. low .. ":0.5@0.5 A1:1@0.6 r:1")
end

local oud = table.concat({
  "D4:0.5 Eb4:0.5 F#4:1 G4:1 A4:1", "Bb4:0.5 A4:0.5 G4:0.5 F#4:0.5 A4:2",
  "G4:1 Bb4:1 D5:1 C5:0.5 Bb4:0.5", "A4:1 G4:1 F#4:2",
  "A4:0.5 Bb4:0.5 C5:1 D5:1 C5:0.5 Bb4:0.5", "A4:3 r:1",
  "G4:1 Eb5:1 D5:0.5 C5:0.5 Bb4:1", "A4:1 G4:0.5 F#4:0.5 Eb4:1 D4:1",
}, " | ")

-- Under the flute the string keeps time: the chord's notes, softly.
local strum = {}
for bar = 9, 16 do
  local a, b, d = string.match(chords[bar], "^([^+]+)%+([^+]+)%+([^+]+)$")
  table.insert(strum, a .. ":1@0.4 " .. d .. ":0.5@0.3 " .. b .. ":0.5@0.3 " .. a .. ":1@0.35 " .. d .. ":1@0.3")
end

local flute = table.concat({
  "D5:2 Bb4:1 G4:1", "A4:1.5 Bb4:0.5 C5:2", "D5:1 Eb5:1 D5:1 C5:1", "Bb4:1 A4:1 F#4:2",
  "G4:1 C5:1 Eb5:1.5 D5:0.5", "C5:1 Bb4:1 A4:2", "F#4:1 G4:1 A4:1 G4:0.5 F#4:0.5", "D4:4",
}, " | ")

return {
  tempo = 80,
  beats = 64,
  peak = 0.5,
  reverb = { mix = 0.38, size = 1.3 },
  tracks = {
    { instrument = "pad", gain = 0.18, pan = 0.2, reverb = 0.55, notes = table.concat(pad, " ") },
    { instrument = "bass", gain = 0.38, pan = 0, reverb = 0.1, notes = table.concat(bass, " ") },
    { instrument = "pluck", gain = 0.36, pan = -0.2, reverb = 0.4, notes = oud },
    { instrument = "pluck", gain = 0.26, pan = -0.3, reverb = 0.4, at = 32, notes = table.concat(strum, " ") },
    { instrument = "flute", gain = 0.36, pan = 0.15, reverb = 0.45, at = 32, notes = flute },
  },
}
