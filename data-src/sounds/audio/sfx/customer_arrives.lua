-- A customer sits down: the shop door's little bell, two strikes.
return {
  duration = 0.6,
  peak = 0.5,
  layers = {
    { wave = "sine", freq = 2637, attack = 0.006, decay = 0.4, release = 0.1, gain = 0.7, times = 2, every = 0.12 },
    { wave = "triangle", freq = 5274, attack = 0.006, decay = 0.15, release = 0.05, gain = 0.2, times = 2, every = 0.12 },
  },
  echo = { delay = 0.07, feedback = 0.2, mix = 0.15 },
}
