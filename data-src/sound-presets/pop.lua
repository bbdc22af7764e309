-- A soft bubble pop: a quick upward sine chirp, for things appearing.
return {
  duration = 0.1,
  peak = 0.55,
  layers = {
    { wave = "sine", freq = 420, to = 1100, sweep = 0.04, attack = 0.001, decay = 0.05, release = 0.02, gain = 1.0 },
    { wave = "sine", freq = 840, to = 2200, sweep = 0.04, attack = 0.001, decay = 0.03, release = 0.02, gain = 0.2 },
  },
}
