-- "shop/player/left_hand_walkback": the left hand over a carried thing, back view (see rigs/player.lua).
return include("rigs/player.lua").upper("left", "back")
