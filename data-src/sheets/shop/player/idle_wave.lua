-- "shop/player/idle_wave": the shopkeeper's idle, played once (see rigs/player.lua).
return include("rigs/player.lua").idle("wave")
