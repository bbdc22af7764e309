return include("rigs/bubble.lua")({ name = "happy", fill = "#f3fff0", rim = "#4f9a3c" })
