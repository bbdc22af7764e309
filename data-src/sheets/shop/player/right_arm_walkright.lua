-- "shop/player/right_arm_walkright": the right arm, right view, default (see rigs/player.lua).
return include("rigs/player.lua").arm("right", "right", "default")
