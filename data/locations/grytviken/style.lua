-- The shop of Grytviken (levels 1-10): the scenery in its three looks, the
-- shopkeeper, the music, the stations. Read by scripts/shop.lua, which hands the table to
-- the gameplay screen as its "location_grytviken" (and, until they have
-- shops of their own, as the other locations' styles too).
-- The customers' own objects (bubble, menu card, money) and the kinds that
-- sit down here, shared with every location; the chocolates the shop makes.
local objects, customers = dofile('scripts/customers.lua')
local chocolates = dofile('scripts/chocolates.lua')

local function Still(file)
    return { { file = file } }
end

-- The walk points come from the floor's layout (zones/zones.xml): a
-- table "stationNN" is used from the point of that name in zone "avatar"
-- and seats its customer at "customerNN" in zone "customers"; it stands
-- between the two, its foot a little behind them so both are drawn in
-- front of it.
local tables = {
    { x = 145, y = 292 }, { x = 305, y = 292 }, { x = 465, y = 292 },
    { x = 145, y = 462 }, { x = 305, y = 462 }, { x = 465, y = 462 },
}

local stations = {}
for n, at in ipairs(tables) do
    local station = ReadFile('scripts/customertable.lua')
    local name = string.format('station%02d', n)
    station.name = name
    station.stationID = n
    station.playerPoint = name
    station.custPoint = string.format('customer%02d', n)
    station.x, station.y = at.x, at.y
    stations[string.format('station_%02d', n)] = station
end

-- The machines stand against the back wall, one in front of each window,
-- the door between them left free for the customers.
local mixer = ReadFile('scripts/mixer.lua')
mixer.name = 'station08'
mixer.stationID = 8
mixer.playerPoint = 'station08'
mixer.x, mixer.y = 175, 258
stations.station_mixer = mixer

local press = ReadFile('scripts/press.lua')
press.name = 'station13'
press.stationID = 13
press.playerPoint = 'station13'
press.x, press.y = 625, 258
stations.station_press = press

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
