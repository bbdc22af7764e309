-- The mixer filling a bucket: a soft hiss of warm chocolate and a low
-- bubbling underneath, as long as the fill.
return {
  duration = 0.8,
  peak = 0.45,
  layers = {
    { wave = "noise", freq = 40000, attack = 0.08, decay = 0.2, sustain = 0.7, release = 0.2, gain = 0.7,
      lowpass = 2200, lowpass_to = 1400, resonance = 0.8, highpass = 300 },
    { wave = "sine", freq = 140, to = 190, sweep = 0.06, attack = 0.005, decay = 0.06, release = 0.02, gain = 0.5,
      times = 6, every = 0.12, step = 1.05 },
  },
}
