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

-- Places one station: its definition (scripts/<kind>.lua) under the key
-- "station_<kind>", named "stationNN" by its number, walked to from `point`
-- (a layout point's name, or { name, facing } to face the station on
-- arrival), standing at x, y.
local function Place(kind, number, point, x, y)
    local station = ReadFile('scripts/' .. kind .. '.lua')
    station.name = string.format('station%02d', number)
    station.stationID = number
    station.playerPoint = point
    station.x, station.y = x, y
    stations['station_' .. kind] = station
end

-- The machines stand against the back wall, their feet at y 258, in
-- number order every 75 pixels from the mixer (x 175) to the press
-- (x 625): 08 mixer, 09 ingredient machine, 10 infuser, 11 topping
-- machine, 12 sauce dispenser, 17 drink dispenser, 13 press; the player
-- stands on the floor in front of each (y 300) and turns to it (facing 3,
-- its back to the room) when it arrives. The floor in front of them is left
-- free down to the first row of tables.
Place('mixer', 8, { 'station08', 3 }, 175, 258)
Place('press', 13, { 'station13', 3 }, 625, 258)

-- The ingredient machine, on the back wall right of the mixer (the
-- processing machines stand between the mixer and the press, at their foot).
Place('ingredient', 9, { 'station09', 3 }, 250, 258)

-- The infuser, right of the ingredient machine.
Place('infuser', 10, { 'station10', 3 }, 325, 258)

-- The topping machine, right of the infuser.
Place('topping', 11, { 'station11', 3 }, 400, 258)

-- The sauce dispenser, right of the topping machine.
Place('sauce', 12, { 'station12', 3 }, 475, 258)

-- The drink dispenser, between the sauce dispenser and the press.
Place('drink', 17, { 'station17', 3 }, 550, 258)

-- The conveyor belt runs between the two rows of tables, drawn in the
-- shop's pixels (so it stands at 0, 0); chocolates go on at its right end,
-- from the layout's point "station07" just beside that end.
Place('conveyor', 7, 'station07', 0, 0)

-- The display case stands against the right wall, just behind its walk
-- point, so the shopkeeper is drawn in front of it.
Place('display', 14, 'station14', 752, 288)

-- The disposal stands against the right wall behind its walk point.
Place('disposal', 15, 'station15', 752, 458)

-- The zeppelin delivery stands at the back wall under the spot where the
-- zeppelin hovers, (590, 106), and where its flight in ends, (633, 145):
-- the zeppelin's pickup dips to the box on its pad; its walk point is in
-- front of the box.
Place('delivery', 18, { 'station18', 3 }, 633, 258)

return stations
