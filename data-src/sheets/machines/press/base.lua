-- The press's body: frames 1-4 at rest, frame 5 the strike (the tray
-- jolts); the game shows frame 3 at rest and 4 during the strike (0-based).
local p = include("rigs/press.lua")
local box = { -60, -200, 60, 0 }
local frames, parts = {}, { rest = { svg = p.bodypart(0) }, strike = { svg = p.bodypart(3) } }
for i = 1, 5 do
  local strike = i == 5
  frames[i] = { name = "body" .. i, box = box,
    draw = { { strike and "strike" or "rest", x = -60, y = -200 } },
    anchors = { bucket = p.bucket, chocolate = p.chocolate } }
end
return {
  padding = 2,
  parts = parts,
  frames = frames,
  -- Rest frame 3 and strike frame 4 (0-based) are what the game sets.
  script = "function DoAnim() frames{4} end",
  contract = { frames = 5, anchors = { "bucket", "chocolate" } },
}
