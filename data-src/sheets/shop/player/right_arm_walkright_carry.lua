-- "shop/player/right_arm_walkright_carry": the right arm, right view, carry (see rigs/player.lua).
return include("rigs/player.lua").arm("right", "right", "carry")
