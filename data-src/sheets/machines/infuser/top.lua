-- The glass dome: at rest (frame 1, "static_top") and at work (DoAnim,
-- "anim_top_working"): the infusion swirls in and round the chocolate at
-- the anchor "chocolate", which rises a little; unlock() once it has
-- formed, then the swirl clears.
local kit = include("rigs/machinekit.lua")
local inf = include("rigs/infuser.lua")
local frames = { { name = "rest", body = inf.dome(0, 0), anchors = { chocolate = { 0, -112 } } } }
local amounts = { 0.3, 0.6, 0.9, 1, 1, 1, 1, 1, 0.7, 0.4 }
for i, a in ipairs(amounts) do
  frames[#frames + 1] = { name = "swirl" .. i, body = inf.dome(i * 36, a),
    anchors = { chocolate = { 0, -112 - math.min(i, 6) } } }
end
return kit.sheet({ -36, -168, 36, -90 }, frames,
  { scale = inf.scale, script = kit.func("DoAnim", kit.run(2, 9) .. "," .. kit.run(4, 9), "unlock()", kit.run(4, 11)),
    contract = { frames = 11, anchors = { "chocolate" } } })
