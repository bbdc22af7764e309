-- "shop/krakatoa/smoke": puffs rising from the volcano in the left window.
return include("rigs/weather.lua")({
  path = "rise", count = 6, frames = 24, delay = 150, from = { 32, -22 }, height = 50, spread = 24, alpha = 0.8,
  shape = [[<svg xmlns="http://www.w3.org/2000/svg" width="14" height="14"><circle cx="7" cy="7" r="6" fill="#b9aca4"/></svg>]],
  size = { 14, 14 },
})
