-- The shop of Grytviken (levels 1-10), a snowy whaling station: the scenery
-- in its three looks, the shopkeeper, the music, the stations
-- (scripts/stations.lua) and the customers who live here. Read by
-- scripts/shop.lua, which hands the table to the gameplay screen as its
-- "location_grytviken".
-- The customers' own objects (bubble, menu card, money), the same in every
-- shop; the kinds that sit down here (the level scripts' "regular" among
-- them); the chocolates the shop makes.
local objects, regulars, _, kind = dofile('scripts/customers.lua')
local customers = { regulars[1], kind('whaler', 80000, 18, 3500, { 0.85, 0.88, 0.92, 1 }) }
local chocolates = dofile('scripts/chocolates.lua')

-- Every shop has the same floor: its stations stand where the floor's
-- layout puts them; which of them show is the upgrades' business.
local stations = dofile('scripts/stations.lua')

return {
    objects = objects,
    customers = customers,
    chocolates = chocolates,
    music_01 = 'audio/music/shop_grytviken.ogg',
    background = {
        spriteLayer = -1000,
        assets = {
            anim = false,
            background = {
                { file = 'shop/grytviken/background_default.png', regX = 0, regY = 0 },
                { state = 'upgrade1', file = 'shop/grytviken/background_upgrade1.png', regX = 0, regY = 0 },
                { state = 'upgrade2', file = 'shop/grytviken/background_upgrade2.png', regX = 0, regY = 0 },
            },
        },
        statics = {},
        anims = {},
    },
    -- The shopkeeper, the same in every shop.
    player = dofile('scripts/player.lua'),
    stations = stations,
    plot = {},
}
