-- Sprinkles falling on the chocolate: a light rain of high ticks.
return {
  duration = 0.6,
  peak = 0.45,
  layers = {
    { wave = "noise", freq = 40000, attack = 0.05, decay = 0.4, sustain = 0.2, release = 0.1, highpass = 3000,
      gain = 0.6 },
    { wave = "sine", freq = 2400, to = 3200, sweep = 0.02, length = 0.02, attack = 0.001, decay = 0.015,
      release = 0.01, gain = 0.25, times = 6, every = 0.08, step = 1.07 },
  },
}
