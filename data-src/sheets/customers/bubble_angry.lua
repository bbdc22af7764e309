return include("rigs/bubble.lua")({ name = "angry", fill = "#fff8f6", rim = "#d02a20" })
