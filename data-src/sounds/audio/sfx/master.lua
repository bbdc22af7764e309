-- The level mastered: a longer fanfare of four rising bell notes and a
-- held top chord.
return {
  duration = 1.4,
  peak = 0.65,
  layers = {
    { wave = "triangle", freq = 784, attack = 0.002, decay = 0.3, release = 0.08, length = 0.14, gain = 0.8,
      lowpass = 4000, times = 4, every = 0.11, step = 1.2599 },
    { wave = "sine", freq = 1568, start = 0.44, attack = 0.01, decay = 0.6, sustain = 0.3, release = 0.3,
      length = 0.6, gain = 0.5, vibrato = { depth = 0.01, rate = 6 } },
    { wave = "sine", freq = 1975.5, start = 0.44, attack = 0.01, decay = 0.6, sustain = 0.3, release = 0.3,
      length = 0.6, gain = 0.35 },
  },
  echo = { delay = 0.13, feedback = 0.3, mix = 0.25 },
}
