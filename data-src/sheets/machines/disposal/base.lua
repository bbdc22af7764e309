-- The disposal's bin, without its lid (the "active" object).
local s = include("rigs/special.lua")
return {
  padding = 2,
  parts = { bin = { svg = s.binpart(), pivot = { 30, 64 } } },
  frames = { { name = "bin", box = { -32, -66, 32, 2 }, draw = { { "bin", x = 0, y = 0 } } } },
  contract = { frames = 1 },
}
