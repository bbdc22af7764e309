return include("rigs/bubble.lua")({ name = "neutral", fill = "#f6f6f0", rim = "#8a8a7a" })
