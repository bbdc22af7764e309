-- The dispenser's arm reaching out: a rising servo whine.
return {
  duration = 0.4,
  peak = 0.45,
  layers = {
    { wave = "square", duty = 0.4, freq = 300, to = 520, sweep = 0.35, attack = 0.02, decay = 0.3, sustain = 0.3,
      release = 0.06, lowpass = 1800, gain = 0.6 },
  },
}
