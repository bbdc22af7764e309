-- "shop/player/right_arm_walkfront": the right arm, front view, default (see rigs/player.lua).
return include("rigs/player.lua").arm("right", "front", "default")
