-- A gentle warning: three falling two-tone beeps, never shrill.
return {
  duration = 0.9,
  peak = 0.55,
  layers = {
    { wave = "square", duty = 0.5, freq = 880, to = 660, sweep = 0.2, attack = 0.004, decay = 0.25, sustain = 0.4,
      length = 0.18, release = 0.05, gain = 0.6, lowpass = 2500, times = 3, every = 0.28 },
  },
}
