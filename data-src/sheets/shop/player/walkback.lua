-- "shop/player/walkback": the shopkeeper walking (see rigs/player.lua).
return include("rigs/player.lua")("back")
