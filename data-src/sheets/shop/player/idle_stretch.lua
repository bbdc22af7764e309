-- "shop/player/idle_stretch": the shopkeeper's idle, played once (see rigs/player.lua).
return include("rigs/player.lua").idle("stretch")
