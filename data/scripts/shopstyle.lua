-- What every location's style is made of (data/locations/<name>/style.lua):
-- the customers' objects, the chocolates, the stations (the floor is the
-- same in every shop) and the shopkeeper are shared; a location brings its
-- song "audio/music/shop_<name>.ogg", its scenery "shop/<name>/background_*"
-- in three looks, its own customers and the static pieces over its
-- scenery.
--
-- Used as: local Shop, Weather = dofile("scripts/shopstyle.lua")
--   Shop(name, { customers = { ... }, statics = { ... } }) gives the style;
--   Weather(name, picture, x) a window's weather, "shop/<name>/<picture>.xml"
--   at x (always shown: its upgrade, the mixer, is given at the first level
--   of every location).

local function Weather(name, picture, x)
    return { x = x, y = 125, spriteLayer = -990, continuous = true, upgrade = 'kMixer1', category = 'station',
             assets = { weather = { { file = 'shop/' .. name .. '/' .. picture .. '.xml' } } } }
end

local function Shop(name, own)
    local objects = dofile('scripts/customers.lua')
    -- "shop/<name>/background_<look>.png"
    local function Scenery(look)
        return 'shop/' .. name .. '/background_' .. look .. '.png'
    end
    return {
        objects = objects,
        customers = own.customers,
        chocolates = dofile('scripts/chocolates.lua'),
        music_01 = 'audio/music/shop_' .. name .. '.ogg',
        background = {
            spriteLayer = -1000,
            assets = {
                anim = false,
                background = {
                    { file = Scenery('default'), regX = 0, regY = 0 },
                    { state = 'upgrade1', file = Scenery('upgrade1'), regX = 0, regY = 0 },
                    { state = 'upgrade2', file = Scenery('upgrade2'), regX = 0, regY = 0 },
                },
            },
            statics = own.statics or {},
            anims = {},
        },
        player = dofile('scripts/player.lua'),
        -- Every shop has the same floor: its stations stand where the
        -- floor's layout puts them; which of them show is the upgrades'
        -- business.
        stations = dofile('scripts/stations.lua'),
        plot = {},
    }
end

return Shop, Weather
