-- The ingredient machine's body; the bucket waits on its counter at the
-- anchor "chocolate".
local kit = include("rigs/machinekit.lua")
local ing = include("rigs/ingredient.lua")
return kit.sheet({ -40, -144, 40, 2 },
  { { name = "idle", body = ing.body(), anchors = { chocolate = ing.bucket } } },
  { contract = { frames = 1, anchors = { "chocolate" } } })
