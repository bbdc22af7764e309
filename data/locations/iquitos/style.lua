-- The shop of Iquitos (levels 41-50), a river town in the rainforest: the
-- scenery in its three looks, the shopkeeper, the music, the stations
-- (scripts/stations.lua) and the customers who live here. Read by
-- scripts/shop.lua, which hands the table to the gameplay screen as its
-- "location_iquitos".
-- The customers' own objects (bubble, menu card, money) are the same in
-- every shop; the chocolates too.
local Shop, Weather = dofile('scripts/shopstyle.lua')
local _, _, _, kind = dofile('scripts/customers.lua')

return Shop('iquitos', {
    -- The locals (the posse, scripts/customers.lua, comes to every shop):
    -- name, ms of patience, tip, ms reading the menu, tint.
    customers = {
        kind('boatman', 80000, 20, 3500, { 0.92, 0.95, 0.84, 1 }),  -- a river boatman
        kind('botanist', 95000, 28, 5500, { 1, 0.96, 0.86, 1 }),  -- a botanist with a sketch book
    },
    -- A warm shower falls over the river in both windows.
    statics = {
        rain_left = Weather('iquitos', 'rain', 175),
        rain_right = Weather('iquitos', 'rain', 625),
    },
})
