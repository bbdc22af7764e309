return include("rigs/bubble.lua")({ name = "annoyed", fill = "#fffbf2", rim = "#e08a1a" })
