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
    { x = 145, y = 392 }, { x = 305, y = 392 }, { x = 465, y = 392 },
    { x = 145, y = 532 }, { x = 305, y = 532 }, { x = 465, y = 532 },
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

-- The machines stand against the back wall, their feet at y 258, in
-- number order every 75 pixels from the mixer (x 175) to the press
-- (x 625): 08 mixer, 09 ingredient machine, 10 infuser, 11 topping
-- machine, 12 sauce dispenser, 17 drink dispenser, 13 press; the player
-- stands on the floor in front of each (y 300) and turns to it (facing 3,
-- its back to the room) when it arrives. The floor in front of them is left
-- free down to the first row of tables.
local mixer = ReadFile('scripts/mixer.lua')
mixer.name = 'station08'
mixer.stationID = 8
mixer.playerPoint = { 'station08', 3 }
mixer.x, mixer.y = 175, 258
stations.station_mixer = mixer

local press = ReadFile('scripts/press.lua')
press.name = 'station13'
press.stationID = 13
press.playerPoint = { 'station13', 3 }
press.x, press.y = 625, 258
stations.station_press = press

return stations
