-- "shop/player/left_arm_walkback": the left arm, back view, default (see rigs/player.lua).
return include("rigs/player.lua").arm("left", "back", "default")
