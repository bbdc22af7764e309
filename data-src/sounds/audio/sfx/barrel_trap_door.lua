-- The trap door opening under the bucket: a wooden clack and a short creak.
return {
  duration = 0.35,
  peak = 0.6,
  layers = {
    { wave = "noise", freq = 8000, length = 0.03, attack = 0.001, decay = 0.03, release = 0.02, lowpass = 3000,
      highpass = 300, gain = 1.0 },
    { wave = "square", duty = 0.3, freq = 260, to = 180, sweep = 0.25, start = 0.03, attack = 0.01, decay = 0.2,
      release = 0.05, lowpass = 1400, gain = 0.35 },
  },
}
