-- "shop/kamchatka/steam": the geyser's steam in the left window.
return include("rigs/weather.lua")({
  path = "rise", count = 7, frames = 20, delay = 120, from = { 37, 34 }, height = 74, spread = 18, alpha = 0.85,
  shape = [[<svg xmlns="http://www.w3.org/2000/svg" width="14" height="14"><circle cx="7" cy="7" r="6" fill="#f4f7fb"/></svg>]],
  size = { 14, 14 },
})
