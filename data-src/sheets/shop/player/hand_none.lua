-- "shop/player/hand_none": nothing, the hands while no arm carries (see rigs/player.lua).
return include("rigs/player.lua").none()
