-- Something sliding past: noise swelling and fading through a falling filter.
return {
  duration = 0.4,
  peak = 0.5,
  layers = {
    { wave = "noise", freq = 40000, attack = 0.15, decay = 0.2, sustain = 0, release = 0.05, gain = 1.0,
      lowpass = 3500, lowpass_to = 600, resonance = 1.2, highpass = 150 },
  },
}
