-- "shop/gaberoun/birds": two birds gliding over the dunes.
return include("rigs/weather.lua")({
  path = "drift", count = 2, frames = 40, delay = 150, rows = { -34, -22 },
  shape = [[<svg xmlns="http://www.w3.org/2000/svg" width="14" height="7"><path d="M1 2 Q4 1 7 5 Q10 1 13 2" fill="none" stroke="#6a4a3a" stroke-width="1.6" stroke-linecap="round"/></svg>]],
  size = { 14, 7 },
})
