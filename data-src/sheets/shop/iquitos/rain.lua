-- "shop/iquitos/rain": a warm shower over the river.
return include("rigs/weather.lua")({
  path = "fall", count = 16, frames = 10, delay = 80, alpha = 0.7,
  shape = [[<svg xmlns="http://www.w3.org/2000/svg" width="4" height="12"><path d="M3 1 L1 11" stroke="#e4eef2" stroke-width="1.5" stroke-linecap="round"/></svg>]],
  size = { 4, 12 },
})
