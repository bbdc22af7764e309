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
    -- The shopkeeper stands in front of the door; at y 300 it has its own
    -- size, 15 % larger 300 pixels further down.
    player = {
        x = 400, y = 330, baseY = 300, rangeY = 300, scaleRange = 0.15,
        startZone = 'avatar', startPoint = 'middle_center',
        assets = {
            walkright = { { file = 'shop/player/walkright.xml' } },
            walkfront = { { file = 'shop/player/walkfront.xml' } },
            walkback = { { file = 'shop/player/walkback.xml' } },
        },
    },
    stations = stations,
    plot = {},
}
