-- "shop/player/right_arm_walkback": the right arm, back view, default (see rigs/player.lua).
return include("rigs/player.lua").arm("right", "back", "default")
