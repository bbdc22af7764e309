return include("rigs/bubble.lua")({ name = "content", fill = "#ffffff", rim = "#7aa05a" })
