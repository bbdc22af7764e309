-- "shop/grytviken/snow": snow falling past the shop's windows.
return include("rigs/weather.lua")({
  path = "fall", count = 14, frames = 16, delay = 110,
  shape = [[<svg xmlns="http://www.w3.org/2000/svg" width="6" height="6"><circle cx="3" cy="3" r="2.4" fill="#fbfdff"/></svg>]],
  size = { 6, 6 },
})
