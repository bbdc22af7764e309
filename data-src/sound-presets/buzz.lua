-- "Not like that": a low, muffled double buzz, never harsh.
return {
  duration = 0.35,
  peak = 0.5,
  layers = {
    { wave = "saw", freq = 150, to = 120, attack = 0.004, decay = 0.12, sustain = 0.3, length = 0.1, release = 0.04,
      gain = 1.0, lowpass = 900, times = 2, every = 0.16 },
  },
}
