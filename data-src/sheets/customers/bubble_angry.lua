return include("rigs/bubble.lua")({ name = "angry", fill = "#ffe4e0", rim = "#c8342a" })
