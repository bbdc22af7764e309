-- The pump stirring the ingredient in: three wet glugs, each a little higher.
return {
  duration = 0.7,
  peak = 0.55,
  layers = {
    { wave = "sine", freq = 180, to = 420, sweep = 0.08, length = 0.1, attack = 0.005, decay = 0.08,
      release = 0.04, gain = 1.0, times = 3, every = 0.2, step = 1.12 },
    { wave = "noise", freq = 1200, length = 0.08, attack = 0.002, decay = 0.05, release = 0.03, lowpass = 900,
      gain = 0.3, times = 3, every = 0.2, step = 1 },
  },
}
