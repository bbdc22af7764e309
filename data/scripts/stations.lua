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

-- The ingredient machine, on the back wall right of the mixer (the
-- processing machines stand between the mixer and the press, at their foot).
local ingredient = ReadFile('scripts/ingredient.lua')
ingredient.name = 'station09'
ingredient.stationID = 9
ingredient.playerPoint = { 'station09', 3 }
ingredient.x, ingredient.y = 250, 258
stations.station_ingredient = ingredient

-- The infuser, right of the ingredient machine.
local infuser = ReadFile('scripts/infuser.lua')
infuser.name = 'station10'
infuser.stationID = 10
infuser.playerPoint = { 'station10', 3 }
infuser.x, infuser.y = 325, 258
stations.station_infuser = infuser

-- The topping machine, right of the infuser.
local topping = ReadFile('scripts/topping.lua')
topping.name = 'station11'
topping.stationID = 11
topping.playerPoint = { 'station11', 3 }
topping.x, topping.y = 400, 258
stations.station_topping = topping

-- The sauce dispenser, right of the topping machine.
local sauce = ReadFile('scripts/sauce.lua')
sauce.name = 'station12'
sauce.stationID = 12
sauce.playerPoint = { 'station12', 3 }
sauce.x, sauce.y = 475, 258
stations.station_sauce = sauce

-- The drink dispenser, between the sauce dispenser and the press.
local drink = ReadFile('scripts/drink.lua')
drink.name = 'station17'
drink.stationID = 17
drink.playerPoint = { 'station17', 3 }
drink.x, drink.y = 550, 258
stations.station_drink = drink

-- The conveyor belt runs between the two rows of tables, drawn in the
-- shop's pixels (so it stands at 0, 0); chocolates go on at its right end,
-- from the layout's point "station07" just beside that end.
local conveyor = ReadFile('scripts/conveyor.lua')
conveyor.name = 'station07'
conveyor.stationID = 7
conveyor.playerPoint = 'station07'
conveyor.x, conveyor.y = 0, 0
stations.station_conveyor = conveyor

-- The display case stands against the right wall, just behind its walk
-- point, so the shopkeeper is drawn in front of it.
local display = ReadFile('scripts/display.lua')
display.name = 'station14'
display.stationID = 14
display.playerPoint = 'station14'
display.x, display.y = 752, 288
stations.station_display = display

-- The disposal stands against the right wall behind its walk point.
local disposal = ReadFile('scripts/disposal.lua')
disposal.name = 'station15'
disposal.stationID = 15
disposal.playerPoint = 'station15'
disposal.x, disposal.y = 752, 458
stations.station_disposal = disposal

-- The zeppelin delivery stands at the back wall under the spot where the
-- zeppelin hovers, (590, 106), and where its flight in ends, (633, 145):
-- the zeppelin's pickup dips to the box on its pad; its walk point is in
-- front of the box.
local delivery = ReadFile('scripts/delivery.lua')
delivery.name = 'station18'
delivery.stationID = 18
delivery.playerPoint = { 'station18', 3 }
delivery.x, delivery.y = 633, 258
stations.station_delivery = delivery

return stations
