-- The cabinet: at rest (frame 1, "static_base") and bubbling while the
-- infusion runs (DoAnim, "anim_base"; the work ends with it).
local kit = include("rigs/machinekit.lua")
local inf = include("rigs/infuser.lua")
local frames = { { name = "rest", body = inf.base(0, 0) } }
for i = 1, 8 do
  frames[#frames + 1] = { name = "bubble" .. i, body = inf.base(i % 2 == 0 and 1 or 0.8, i) }
end
local work = kit.run(2, 9)
return kit.sheet({ -42, -100, 42, 2 }, frames,
  { scale = inf.scale, script = kit.func("DoAnim", work .. "," .. work .. "," .. work .. "," .. work), contract = { frames = 9 } })
