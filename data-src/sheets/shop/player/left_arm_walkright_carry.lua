-- "shop/player/left_arm_walkright_carry": the left arm, right view, carry (see rigs/player.lua).
return include("rigs/player.lua").arm("left", "right", "carry")
