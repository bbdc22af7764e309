return include("rigs/bubble.lua")({ name = "happy", fill = "#f8fff4", rim = "#3f9a2c" })
