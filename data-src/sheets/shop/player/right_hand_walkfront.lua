-- "shop/player/right_hand_walkfront": the right hand over a carried thing, front view (see rigs/player.lua).
return include("rigs/player.lua").upper("right", "front")
