-- "shop/player/left_arm_walkback_carry": the left arm, back view, carry (see rigs/player.lua).
return include("rigs/player.lua").arm("left", "back", "carry")
