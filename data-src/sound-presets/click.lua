-- A short, soft interface click: a quick falling "tock" with a tiny tick of
-- noise on top. Start from it for every button-like sound.
return {
  duration = 0.12,
  peak = 0.6,
  layers = {
    { wave = "sine", freq = 1500, to = 650, sweep = 0.03, attack = 0.0008, decay = 0.045, release = 0.02, gain = 1.0 },
    { wave = "sine", freq = 330, to = 260, attack = 0.001, decay = 0.035, release = 0.02, gain = 0.55 },
    { wave = "noise", freq = 40000, attack = 0.0003, decay = 0.007, release = 0.004, gain = 0.25,
      highpass = 2500, lowpass = 9000 },
  },
}
