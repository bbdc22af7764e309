-- The hopper: at rest (frame 1, "static_funnel"), shaking while its crank
-- turns (DoAnim, "anim_funnel").
local kit = include("rigs/machinekit.lua")
local top = include("rigs/topping.lua")
local frames = {}
local tilts = { 0, 3, 0, -3, 0, 3, 0, -3 }
for i, tilt in ipairs(tilts) do
  frames[i] = { name = "shake" .. i, body = top.hopper(tilt, (i - 1) * 45) }
end
return kit.sheet({ -40, -184, 44, -118 }, frames,
  { script = kit.func("DoAnim", kit.run(1, 8) .. "," .. kit.run(1, 8)), contract = { frames = 8 } })
