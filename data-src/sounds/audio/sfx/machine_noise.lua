-- The ingredient machine opening: a low motor hum with a rattle.
return {
  duration = 0.6,
  peak = 0.5,
  layers = {
    { wave = "saw", freq = 90, to = 120, sweep = 0.3, attack = 0.02, decay = 0.4, sustain = 0.4, release = 0.15,
      lowpass = 900, gain = 0.8 },
    { wave = "noise", freq = 3000, attack = 0.01, decay = 0.3, sustain = 0.2, release = 0.1, lowpass = 2500,
      gain = 0.25, times = 4, every = 0.12, step = 1 },
  },
}
