-- Picking something up: a bright upward blip.
return {
  duration = 0.18,
  peak = 0.6,
  layers = {
    { wave = "triangle", freq = 660, to = 1320, sweep = 0.08, attack = 0.002, decay = 0.1, release = 0.04, gain = 1.0 },
    { wave = "sine", freq = 1320, to = 1980, sweep = 0.08, start = 0.03, attack = 0.002, decay = 0.08, release = 0.04, gain = 0.4 },
  },
}
