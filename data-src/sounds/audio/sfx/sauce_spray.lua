-- Sauce or drink spraying into the bottle: a soft hiss.
return {
  duration = 0.6,
  peak = 0.4,
  layers = {
    { wave = "noise", freq = 40000, attack = 0.04, decay = 0.4, sustain = 0.5, release = 0.12, lowpass = 4000,
      lowpass_to = 1800, highpass = 400, gain = 1.0 },
  },
}
