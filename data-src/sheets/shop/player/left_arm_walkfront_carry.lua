-- "shop/player/left_arm_walkfront_carry": the left arm, front view, carry (see rigs/player.lua).
return include("rigs/player.lua").arm("left", "front", "carry")
