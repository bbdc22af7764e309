-- The trap door in the funnel's neck: it opens, the bucket's content
-- drops through (DoDoor calls drop()) and it closes again.
local kit = include("rigs/machinekit.lua")
local inf = include("rigs/infuser.lua")
local frames = {}
for i, a in ipairs({ 0, 40, 85, 40 }) do
  frames[i] = { name = "door" .. i, body = inf.door(a) }
end
return kit.sheet({ -14, -150, 14, -130 }, frames,
  { scale = inf.scale, script = kit.func("DoDoor", "1,2", "drop()", "3,3,3,4,1") .. "function DoAnim() frames{1} end\n",
    contract = { frames = 4 } })
