-- Something thrown into the trash can: a rattling rush into a dull thud.
return {
  duration = 0.45,
  peak = 0.6,
  layers = {
    { wave = "noise", freq = 9000, attack = 0.004, decay = 0.28, sustain = 0, release = 0.05,
      lowpass = 5000, lowpass_to = 700, gain = 0.7 },
    { wave = "sine", freq = 170, to = 55, sweep = 0.2, start = 0.06, attack = 0.002, decay = 0.25,
      sustain = 0, release = 0.05, gain = 0.8 },
  },
}
