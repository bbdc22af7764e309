-- "shop/player/right_arm_walkback_carry": the right arm, back view, carry (see rigs/player.lua).
return include("rigs/player.lua").arm("right", "back", "carry")
