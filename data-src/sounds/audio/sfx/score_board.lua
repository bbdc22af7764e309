-- Money collected: a till's two bright coin notes, the second a fourth
-- higher.
return {
  duration = 0.45,
  peak = 0.55,
  layers = {
    { wave = "square", duty = 0.25, freq = 1318.5, attack = 0.006, decay = 0.12, release = 0.03, length = 0.07,
      gain = 0.5, lowpass = 5000 },
    { wave = "square", duty = 0.25, freq = 1760, start = 0.07, attack = 0.004, decay = 0.3, release = 0.08,
      gain = 0.5, lowpass = 5000 },
    { wave = "sine", freq = 3520, start = 0.07, attack = 0.004, decay = 0.2, release = 0.08, gain = 0.2 },
  },
  echo = { delay = 0.09, feedback = 0.25, mix = 0.2 },
}
