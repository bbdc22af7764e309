-- The zeppelin hooks the box: a soft metal clink, then a rising winch.
return {
  duration = 0.7,
  peak = 0.55,
  layers = {
    { wave = "triangle", freq = 1240, attack = 0.002, decay = 0.12, sustain = 0, release = 0.05, gain = 0.5,
      lowpass = 4000 },
    { wave = "sine", freq = 1860, attack = 0.002, decay = 0.08, sustain = 0, release = 0.04, gain = 0.25 },
    { wave = "saw", freq = 110, to = 190, sweep = 0.45, start = 0.12, attack = 0.05, decay = 0.3, sustain = 0.5,
      release = 0.12, lowpass = 700, gain = 0.6, vibrato = { depth = 0.03, rate = 18 } },
  },
}
