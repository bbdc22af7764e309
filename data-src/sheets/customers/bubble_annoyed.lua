return include("rigs/bubble.lua")({ name = "annoyed", fill = "#fff2dc", rim = "#d08a2a" })
