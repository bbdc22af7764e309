-- The topping funnel turning: a short ratchet.
return {
  duration = 0.5,
  peak = 0.5,
  layers = {
    { wave = "noise", freq = 5000, start = 0.02, length = 0.02, attack = 0.004, decay = 0.02, release = 0.01, highpass = 800,
      lowpass = 5000, gain = 0.8, times = 8, every = 0.055, step = 1 },
    { wave = "saw", freq = 200, attack = 0.02, decay = 0.3, sustain = 0.2, release = 0.1, lowpass = 700,
      gain = 0.3 },
  },
}
