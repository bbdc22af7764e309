-- The shop of Gaberoun (levels 51-60), a desert oasis town: the scenery in
-- its three looks, the shopkeeper, the music, the stations
-- (scripts/stations.lua) and the customers who live here. Read by
-- scripts/shop.lua, which hands the table to the gameplay screen as its
-- "location_gaberoun".
-- The customers' own objects (bubble, menu card, money) are the same in
-- every shop; the chocolates too.
local Shop, Weather = dofile('scripts/shopstyle.lua')
local _, _, _, kind = dofile('scripts/customers.lua')

return Shop('gaberoun', {
    -- The locals (the posse, scripts/customers.lua, comes to every shop):
    -- name, ms of patience, tip, ms reading the menu, tint.
    customers = {
        kind('trader', 85000, 24, 4000, { 1, 0.9, 0.76, 1 }),  -- a caravan trader
        kind('nomad', 75000, 18, 3000, { 0.84, 0.86, 0.98, 1 }),  -- a nomad in indigo
    },
    -- Birds glide over the dunes in both windows.
    statics = {
        birds_left = Weather('gaberoun', 'birds', 175),
        birds_right = Weather('gaberoun', 'birds', 625),
    },
})
