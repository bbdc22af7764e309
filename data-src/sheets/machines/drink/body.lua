-- The drink dispenser's cabinet.
local kit = include("rigs/machinekit.lua")
local d = include("rigs/dispenser.lua")
return kit.sheet({ -30, -152, 30, 2 }, { { name = "idle", body = d.body("drink") } }, { contract = { frames = 1 } })
