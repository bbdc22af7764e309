-- The infuser at work: a bubbling hum rising as the filling goes in.
return {
  duration = 0.9,
  peak = 0.5,
  layers = {
    { wave = "triangle", freq = 160, to = 240, sweep = 0.8, attack = 0.05, decay = 0.5, sustain = 0.5,
      release = 0.2, lowpass = 1200, gain = 0.7, vibrato = { depth = 0.03, rate = 7 } },
    { wave = "sine", freq = 500, to = 900, sweep = 0.05, length = 0.06, attack = 0.003, decay = 0.05,
      release = 0.02, gain = 0.3, times = 5, every = 0.16, step = 1.05 },
  },
}
