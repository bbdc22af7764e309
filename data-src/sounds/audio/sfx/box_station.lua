-- The delivery starts boxing: card folding (two soft rustles) and a dull tap.
return {
  duration = 0.55,
  peak = 0.5,
  layers = {
    { wave = "noise", freq = 12000, attack = 0.01, decay = 0.09, sustain = 0, release = 0.03, lowpass = 3200,
      highpass = 400, gain = 0.6, times = 2, every = 0.16, step = 1 },
    { wave = "sine", freq = 220, to = 140, sweep = 0.08, start = 0.36, attack = 0.002, decay = 0.12, sustain = 0,
      release = 0.04, gain = 0.7 },
  },
}
