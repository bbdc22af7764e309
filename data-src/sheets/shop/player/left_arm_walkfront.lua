-- "shop/player/left_arm_walkfront": the left arm, front view, default (see rigs/player.lua).
return include("rigs/player.lua").arm("left", "front", "default")
