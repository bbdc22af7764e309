-- The topping machine's body (the hopper is "static_funnel"); the chocolate waits
-- on the dish at the anchor "chocolate".
local kit = include("rigs/machinekit.lua")
local top = include("rigs/topping.lua")
return kit.sheet({ -36, -180, 36, 2 },
  { { name = "idle", body = top.body(), anchors = { chocolate = top.chocolate } } },
  { contract = { frames = 1, anchors = { "chocolate" } } })
