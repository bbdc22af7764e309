-- "shop/player/right_arm_walkfront_carry": the right arm, front view, carry (see rigs/player.lua).
return include("rigs/player.lua").arm("right", "front", "carry")
