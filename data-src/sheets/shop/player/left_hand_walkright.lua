-- "shop/player/left_hand_walkright": the left hand over a carried thing, right view (see rigs/player.lua).
return include("rigs/player.lua").upper("left", "right")
