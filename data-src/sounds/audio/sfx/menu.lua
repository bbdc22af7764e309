-- The menu card changes hands: a short papery flick.
return {
  duration = 0.16,
  peak = 0.45,
  layers = {
    { wave = "noise", freq = 40000, attack = 0.005, decay = 0.08, sustain = 0, release = 0.03, gain = 1.0,
      lowpass = 7000, lowpass_to = 2500, highpass = 800 },
    { wave = "sine", freq = 600, to = 900, sweep = 0.05, attack = 0.001, decay = 0.05, release = 0.02, gain = 0.2 },
  },
}
