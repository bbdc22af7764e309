-- "shop/player/right_hand_walkright": the right hand over a carried thing, right view (see rigs/player.lua).
return include("rigs/player.lua").upper("right", "right")
