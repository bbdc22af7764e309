-- The stations of a shop, the same in every location (the floor's layout,
-- zones/zones.xml, is one for all of them): the six customer tables, the
-- machines and the special stations, each under its "station_" key with its
-- name, number, walk point and place. A station shows only when the player
-- has its upgrade (a table always).
--
-- Station numbers: 01-06 the customer tables, 07 the conveyor belt, 08 the
-- mixer, 09 the ingredient machine, 10 the infuser, 11 the topping machine,
-- 12 the sauce dispenser, 13 the press, 14 the display case, 15 the
-- disposal, 16 the centre table (not used), 17 the drink dispenser, 18 the
-- zeppelin delivery.
--
-- Used as: stations = dofile("scripts/stations.lua")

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

-- The ingredient machine, on the back wall right of the mixer (the
-- processing machines stand between the mixer and the press, at their foot).
local ingredient = ReadFile('scripts/ingredient.lua')
ingredient.name = 'station09'
ingredient.stationID = 9
ingredient.playerPoint = 'station09'
ingredient.x, ingredient.y = 284, 258
stations.station_ingredient = ingredient

-- The infuser, right of the ingredient machine.
local infuser = ReadFile('scripts/infuser.lua')
infuser.name = 'station10'
infuser.stationID = 10
infuser.playerPoint = 'station10'
infuser.x, infuser.y = 354, 258
stations.station_infuser = infuser

-- The topping machine, right of the infuser.
local topping = ReadFile('scripts/topping.lua')
topping.name = 'station11'
topping.stationID = 11
topping.playerPoint = 'station11'
topping.x, topping.y = 422, 258
stations.station_topping = topping

-- The sauce dispenser, right of the topping machine.
local sauce = ReadFile('scripts/sauce.lua')
sauce.name = 'station12'
sauce.stationID = 12
sauce.playerPoint = 'station12'
sauce.x, sauce.y = 484, 258
stations.station_sauce = sauce

-- The drink dispenser, between the sauce dispenser and the press.
local drink = ReadFile('scripts/drink.lua')
drink.name = 'station17'
drink.stationID = 17
drink.playerPoint = 'station17'
drink.x, drink.y = 540, 258
stations.station_drink = drink

return stations
