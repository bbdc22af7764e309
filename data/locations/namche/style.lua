-- The shop of Namche (levels 11-20), a mountain village: the scenery in its
-- three looks, the shopkeeper, the music, the stations
-- (scripts/stations.lua) and the customers who live here. Read by
-- scripts/shop.lua, which hands the table to the gameplay screen as its
-- "location_namche".
-- The customers' own objects (bubble, menu card, money) are the same in
-- every shop; the chocolates too.
local Shop, Weather = dofile('scripts/shopstyle.lua')
local _, _, _, kind = dofile('scripts/customers.lua')

return Shop('namche', {
    -- The locals (the posse, scripts/customers.lua, comes to every shop):
    -- name, ms of patience, tip, ms reading the menu, tint.
    customers = {
        kind('trekker', 85000, 20, 4000, { 1, 0.92, 0.85, 1 }),  -- a trekker resting on the way up
        kind('herder', 95000, 25, 5000, { 0.9, 0.82, 0.78, 1 }),  -- a yak herder down from the high pastures
    },
    -- Clouds drift past the peaks in both windows.
    statics = {
        clouds_left = Weather('namche', 'clouds', 175),
        clouds_right = Weather('namche', 'clouds', 625),
    },
})
