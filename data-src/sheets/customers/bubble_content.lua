return include("rigs/bubble.lua")({ name = "content", fill = "#ffffff", rim = "#8ab84a" })
