return include("rigs/bubble.lua")({ name = "default", fill = "#ffffff", rim = "#6a6a7a" })
