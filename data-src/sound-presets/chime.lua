-- A reward: a rising major arpeggio of soft bell tones with a little echo.
return {
  duration = 0.9,
  peak = 0.65,
  layers = {
    { wave = "triangle", freq = 1046.5, attack = 0.002, decay = 0.35, release = 0.1, length = 0.25, gain = 0.8, lowpass = 3500,
      times = 3, every = 0.09, step = 1.2599 },
    { wave = "sine", freq = 2093, attack = 0.002, decay = 0.25, release = 0.1, length = 0.2, gain = 0.25,
      times = 3, every = 0.09, step = 1.2599 },
  },
  echo = { delay = 0.12, feedback = 0.3, mix = 0.25 },
}
