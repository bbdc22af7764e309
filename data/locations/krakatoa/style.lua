-- The shop of Krakatoa (levels 21-30), a volcanic island: the scenery in its
-- three looks, the shopkeeper, the music, the stations
-- (scripts/stations.lua) and the customers who live here. Read by
-- scripts/shop.lua, which hands the table to the gameplay screen as its
-- "location_krakatoa".
-- The customers' own objects (bubble, menu card, money) are the same in
-- every shop; the chocolates too.
local objects, _, _, kind = dofile('scripts/customers.lua')
local chocolates = dofile('scripts/chocolates.lua')

-- Every shop has the same floor: its stations stand where the floor's
-- layout puts them; which of them show is the upgrades' business.
local stations = dofile('scripts/stations.lua')

-- A window's weather over the scenery: always shown, since its upgrade,
-- the mixer, is given at the first level of every location.
local function Weather(x)
    return { x = x, y = 125, spriteLayer = -990, continuous = true, upgrade = 'kMixer1', category = 'station',
             assets = { weather = { { file = 'shop/krakatoa/smoke.xml' } } } }
end

return {
    objects = objects,
    -- The locals (the posse, scripts/customers.lua, comes to every shop):
    -- name, ms of patience, tip, ms reading the menu, tint.
    customers = {
        kind('islander', 80000, 20, 3500, { 1, 0.9, 0.8, 1 }),  -- an islander
        kind('diver', 75000, 18, 3000, { 0.86, 0.92, 0.96, 1 }),  -- a pearl diver, dripping
    },
    chocolates = chocolates,
    music_01 = 'audio/music/shop_krakatoa.ogg',
    background = {
        spriteLayer = -1000,
        assets = {
            anim = false,
            background = {
                { file = 'shop/krakatoa/background_default.png', regX = 0, regY = 0 },
                { state = 'upgrade1', file = 'shop/krakatoa/background_upgrade1.png', regX = 0, regY = 0 },
                { state = 'upgrade2', file = 'shop/krakatoa/background_upgrade2.png', regX = 0, regY = 0 },
            },
        },
        -- The volcano in the left window smokes.
        statics = {
            smoke_left = Weather(175),
        },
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
