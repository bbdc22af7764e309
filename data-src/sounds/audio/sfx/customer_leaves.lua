-- An item handed over, or a customer getting up: a soft falling swish.
return {
  duration = 0.3,
  peak = 0.45,
  layers = {
    { wave = "noise", freq = 40000, attack = 0.03, decay = 0.2, sustain = 0, release = 0.05, gain = 0.8,
      lowpass = 3000, lowpass_to = 700, highpass = 200 },
    { wave = "sine", freq = 700, to = 420, sweep = 0.2, attack = 0.005, decay = 0.2, release = 0.05, gain = 0.35 },
  },
}
