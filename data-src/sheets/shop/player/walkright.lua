-- "shop/player/walkright": the shopkeeper walking (see rigs/player.lua).
return include("rigs/player.lua")("right")
