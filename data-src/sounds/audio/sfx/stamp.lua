-- The weight landing on the chocolate: a heavy thump with a metal ring.
return {
  duration = 0.45,
  peak = 0.7,
  layers = {
    { wave = "sine", freq = 140, to = 45, sweep = 0.12, attack = 0.001, decay = 0.25, release = 0.1, gain = 1.0 },
    { wave = "noise", freq = 6000, length = 0.04, attack = 0.001, decay = 0.04, release = 0.02, lowpass = 2200,
      gain = 0.6 },
    { wave = "triangle", freq = 880, attack = 0.001, decay = 0.3, release = 0.1, gain = 0.12 },
  },
}
