-- The shop of Grytviken (levels 1-10): the scenery in its three looks, the
-- shopkeeper, the music, the stations (scripts/stations.lua). Read by
-- scripts/shop.lua, which hands the table to the gameplay screen as its
-- "location_grytviken" (and, until they have shops of their own, as the
-- other locations' styles too).
-- The customers' own objects (bubble, menu card, money) and the kinds that
-- sit down here, shared with every location; the chocolates the shop makes.
local objects, customers = dofile('scripts/customers.lua')
local chocolates = dofile('scripts/chocolates.lua')

-- Every shop has the same floor: its stations stand where the floor's
-- layout puts them; which of them show is the upgrades' business.
local stations = dofile('scripts/stations.lua')

return {
    objects = objects,
    customers = customers,
    chocolates = chocolates,
    music_01 = 'audio/music/menu_theme.ogg',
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
        startZone = 'avatar', startPoint = 'player_start',
        assets = {
            walkright = { { file = 'shop/player/walkright.xml' } },
            walkfront = { { file = 'shop/player/walkfront.xml' } },
            walkback = { { file = 'shop/player/walkback.xml' } },
        },
    },
    stations = stations,
    plot = {},
}
