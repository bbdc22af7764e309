-- "shop/namche/clouds": small clouds drifting past the peaks.
return include("rigs/weather.lua")({
  path = "drift", count = 3, frames = 32, delay = 200, rows = { -28, -8, -36 }, alpha = 0.85,
  shape = [[<svg xmlns="http://www.w3.org/2000/svg" width="34" height="14"><path d="M4 12 Q0 6 8 6 Q10 0 18 2 Q24 -1 27 5 Q34 5 31 12 Z" fill="#f4f7fb"/></svg>]],
  size = { 34, 14 },
})
