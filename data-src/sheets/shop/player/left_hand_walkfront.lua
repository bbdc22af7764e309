-- "shop/player/left_hand_walkfront": the left hand over a carried thing, front view (see rigs/player.lua).
return include("rigs/player.lua").upper("left", "front")
