-- "shop/player/walkfront": the shopkeeper walking (see rigs/player.lua).
return include("rigs/player.lua")("front")
