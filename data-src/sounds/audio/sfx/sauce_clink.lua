-- The bottle knocking on the arm: a bright glass clink with a short ring.
return {
  duration = 0.3,
  peak = 0.5,
  layers = {
    { wave = "sine", freq = 3100, attack = 0.001, decay = 0.2, release = 0.08, gain = 1.0 },
    { wave = "sine", freq = 4650, attack = 0.001, decay = 0.1, release = 0.05, gain = 0.4 },
    { wave = "noise", freq = 20000, length = 0.01, attack = 0.001, decay = 0.01, release = 0.005, highpass = 4000,
      gain = 0.3 },
  },
}
