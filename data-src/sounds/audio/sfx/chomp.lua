-- A free treat eaten: two quick low bites.
return {
  duration = 0.32,
  peak = 0.5,
  layers = {
    { wave = "noise", freq = 9000, attack = 0.002, decay = 0.06, sustain = 0, release = 0.02, length = 0.08,
      gain = 1.0, lowpass = 1800, highpass = 120, times = 2, every = 0.15 },
    { wave = "square", duty = 0.3, freq = 140, to = 90, sweep = 0.05, attack = 0.001, decay = 0.05, release = 0.02,
      length = 0.06, gain = 0.4, lowpass = 900, times = 2, every = 0.15 },
  },
}
