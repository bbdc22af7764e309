-- Namche's shop: an unhurried mountain air, 66 beats a minute, sixteen
-- bars of four (58 s) that loop without a seam. A pad holds the D drone
-- under slow chords, a flute sings a five-note tune with long breaths, and
-- a low bell rings every other bar like a distant monastery.

local chords = {
  "D3+A3+F#4", "D3+A3+E4", "D3+G3+B3", "D3+A3+F#4",
  "D3+A3+F#4", "D3+A3+E4", "D3+F#3+B3", "C#3+E3+A3",
  "D3+A3+F#4", "D3+G3+B3", "D3+G3+B3", "C#3+E3+A3",
  "D3+F#3+B3", "D3+G3+B3", "D3+A3+F#4", "C#3+E3+A3",
}

local pad, bass, harp = {}, {}, {}
for bar, c in ipairs(chords) do
  table.insert(pad, c .. ":4@0.55")
  table.insert(bass, (bar % 4 == 0 and "A1" or "D2") .. ":4@0.7")
  -- a few plucked notes of the chord on the off-beats
  local a, b, d = string.match(c, "^([^+]+)%+([^+]+)%+([^+]+)$")
  table.insert(harp, "r:1 " .. b .. ":1@0.35 " .. d .. ":1@0.4 " .. a .. ":1@0.3")
end

local melody = table.concat({
  "A4:2 B4:1 D5:1", "E5:3 D5:1", "B4:2 A4:1 F#4:1", "A4:4",
  "D5:2 E5:1 F#5:1", "A5:3 F#5:1", "E5:1.5 D5:0.5 B4:1 D5:1", "E5:4",
  "F#5:2 E5:1 D5:1", "B4:3 A4:1", "D5:1 B4:1 A4:1 F#4:1", "E4:4",
  "F#4:2 A4:1 B4:1", "D5:2 B4:1 A4:1", "F#4:1.5 E4:0.5 D4:2", "r:4",
}, " | ")

local bells = {}
for bar = 1, 16, 2 do table.insert(bells, "D4:1@0.45 r:7") end

return {
  tempo = 66,
  beats = 64,
  peak = 0.5,
  reverb = { mix = 0.42, size = 1.5 },
  tracks = {
    { instrument = "pad", gain = 0.2, pan = -0.15, reverb = 0.55, notes = table.concat(pad, " ") },
    { instrument = "bass", gain = 0.32, pan = 0, reverb = 0.15, notes = table.concat(bass, " ") },
    { instrument = "pluck", gain = 0.22, pan = 0.35, reverb = 0.5, notes = table.concat(harp, " ") },
    { instrument = "flute", gain = 0.38, pan = 0.05, reverb = 0.5, notes = melody },
    { instrument = "bell", gain = 0.2, pan = -0.3, reverb = 0.7, notes = table.concat(bells, " ") },
  },
}
