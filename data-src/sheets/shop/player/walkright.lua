-- "shop/player/walkright": the shopkeeper's body walking (see rigs/player.lua).
return include("rigs/player.lua").body("right")
