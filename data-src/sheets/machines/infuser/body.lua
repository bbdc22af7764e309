-- The infuser's own picture: its back, with the bucket's place on the
-- funnel (anchor "bucket") and the tray's (anchor "chocolate").
local kit = include("rigs/machinekit.lua")
local inf = include("rigs/infuser.lua")
return kit.sheet({ -40, -208, 40, 2 },
  { { name = "idle", body = inf.back(), anchors = { bucket = inf.bucket, chocolate = inf.chocolate } } },
  { scale = inf.scale, contract = { frames = 1, anchors = { "bucket", "chocolate" } } })
