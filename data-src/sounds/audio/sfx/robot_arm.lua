-- The mixer's arm swinging in: a small servo whirring up, with a click as
-- it stops over the bucket.
return {
  duration = 0.45,
  peak = 0.5,
  layers = {
    { wave = "saw", freq = 180, to = 320, sweep = 0.35, attack = 0.03, length = 0.36, decay = 0.05, sustain = 0.8,
      release = 0.05, gain = 0.8, lowpass = 1800, resonance = 0.9, vibrato = { depth = 0.03, rate = 30 } },
    { wave = "noise", freq = 8000, attack = 0.03, length = 0.36, sustain = 0.5, release = 0.05, gain = 0.15,
      lowpass = 2500, highpass = 400 },
    { wave = "triangle", freq = 900, to = 500, sweep = 0.03, start = 0.38, attack = 0.001, decay = 0.05,
      release = 0.02, gain = 0.5 },
  },
}
