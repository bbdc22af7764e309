return include("rigs/bubble.lua")({ name = "neutral", fill = "#fbfbf6", rim = "#8a8a7a" })
