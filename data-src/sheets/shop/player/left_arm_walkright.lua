-- "shop/player/left_arm_walkright": the left arm, right view, default (see rigs/player.lua).
return include("rigs/player.lua").arm("left", "right", "default")
