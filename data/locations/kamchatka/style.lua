-- The shop of Kamchatka (levels 31-40), a far-east peninsula: the scenery in
-- its three looks, the shopkeeper, the music, the stations
-- (scripts/stations.lua) and the customers who live here. Read by
-- scripts/shop.lua, which hands the table to the gameplay screen as its
-- "location_kamchatka".
-- The customers' own objects (bubble, menu card, money) are the same in
-- every shop; the chocolates too.
local Shop, Weather = dofile('scripts/shopstyle.lua')
local _, _, _, kind = dofile('scripts/customers.lua')

return Shop('kamchatka', {
    -- The locals (the posse, scripts/customers.lua, comes to every shop):
    -- name, ms of patience, tip, ms reading the menu, tint.
    customers = {
        kind('ranger', 90000, 22, 4500, { 0.86, 0.92, 0.86, 1 }),  -- a park ranger
        kind('fisher', 80000, 20, 3500, { 0.82, 0.86, 0.92, 1 }),  -- a salmon fisher
    },
    -- The geyser in the left window steams.
    statics = {
        steam_left = Weather('kamchatka', 'steam', 175),
    },
})
