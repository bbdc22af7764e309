-- Kamchatka's shop: a quiet wintry piece in A minor, 70 beats a minute,
-- sixteen bars of four (55 s) that loop without a seam. A soft piano
-- breaks each chord into rising quavers over a pad and a low bass, and
-- low bells carry a slow tune like ice in the wind; the closing E major bars
-- lead back to the first A minor.

local chords = {
  -- { bass, the chord's three tones }
  { "A1", "A2", "C3", "E3" }, { "F1", "F2", "A2", "C3" }, { "C2", "G2", "C3", "E3" }, { "G1", "G2", "B2", "D3" },
  { "A1", "A2", "C3", "E3" }, { "F1", "F2", "A2", "C3" }, { "E1", "E2", "G#2", "B2" }, { "E1", "E2", "G#2", "B2" },
  { "F1", "F2", "A2", "C3" }, { "G1", "G2", "B2", "D3" }, { "E1", "E2", "G2", "B2" }, { "A1", "A2", "C3", "E3" },
  { "D2", "D3", "F3", "A3" }, { "F1", "F2", "A2", "C3" }, { "E1", "E2", "G#2", "B2" }, { "E1", "E2", "G#2", "B2" },
}

local function up(p)
  local name, octave = string.match(p, "^(%a[#b]?)(%d)$")
  return name .. (tonumber(octave) + 1)
end

local bass, piano, pad = {}, {}, {}
for _, c in ipairs(chords) do
  table.insert(bass, c[1] .. ":4@0.7")
  local a, b, d = up(c[2]), up(c[3]), up(c[4])
  local e = up(a)
  for i, p in ipairs({ a, b, d, e, up(b), e, d, b }) do
    table.insert(piano, p .. ":0.5@" .. ((i == 1 or i == 5) and 0.6 or 0.42))
  end
  table.insert(pad, c[2] .. "+" .. c[3] .. "+" .. c[4] .. ":4@0.5")
end

local melody = table.concat({
  "E4:2 A4:2", "C5:3 B4:1", "G4:2 E4:2", "D4:3 r:1",
  "E4:1 A4:1 B4:1 C5:1", "A4:3 G4:1", "G#4:2 B4:2", "E4:4",
  "F4:2 A4:2", "G4:2 B4:2", "E4:1 G4:1 B4:2", "A4:3 r:1",
  "D4:1 F4:1 A4:2", "C5:2 A4:2", "B4:2 G#4:2", "E4:3 r:1",
}, " | ")

return {
  tempo = 70,
  beats = 64,
  peak = 0.5,
  reverb = { mix = 0.4, size = 1.4 },
  tracks = {
    { instrument = "bass", gain = 0.34, pan = 0, reverb = 0.15, notes = table.concat(bass, " ") },
    { instrument = "piano", gain = 0.34, pan = -0.25, reverb = 0.4, notes = table.concat(piano, " ") },
    { instrument = "pad", gain = 0.14, pan = 0.25, reverb = 0.55, notes = table.concat(pad, " ") },
    { instrument = "bell", gain = 0.22, pan = 0.15, reverb = 0.6, notes = melody },
  },
}
