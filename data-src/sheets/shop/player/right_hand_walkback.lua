-- "shop/player/right_hand_walkback": the right hand over a carried thing, back view (see rigs/player.lua).
return include("rigs/player.lua").upper("right", "back")
