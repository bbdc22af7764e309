-- The shop of Krakatoa (levels 21-30), a volcanic island: the scenery in its
-- three looks, the shopkeeper, the music, the stations
-- (scripts/stations.lua) and the customers who live here. Read by
-- scripts/shop.lua, which hands the table to the gameplay screen as its
-- "location_krakatoa".
-- The customers' own objects (bubble, menu card, money) are the same in
-- every shop; the chocolates too.
local Shop, Weather = dofile('scripts/shopstyle.lua')
local _, _, _, kind = dofile('scripts/customers.lua')

return Shop('krakatoa', {
    -- The locals (the posse, scripts/customers.lua, comes to every shop):
    -- name, ms of patience, tip, ms reading the menu, tint.
    customers = {
        kind('islander', 80000, 20, 3500, { 1, 0.9, 0.8, 1 }),  -- an islander
        kind('diver', 75000, 18, 3000, { 0.86, 0.92, 0.96, 1 }),  -- a pearl diver, dripping
    },
    -- The volcano in the left window smokes.
    statics = {
        smoke_left = Weather('krakatoa', 'smoke', 175),
    },
})
