-- The shop of Grytviken (levels 1-10), a snowy whaling station: the scenery
-- in its three looks, the shopkeeper, the music, the stations
-- (scripts/stations.lua) and the customers who live here. Read by
-- scripts/shop.lua, which hands the table to the gameplay screen as its
-- "location_grytviken".
-- The customers' own objects (bubble, menu card, money), the same in every
-- shop; the kinds that sit down here (the level scripts' "regular" among
-- them); the chocolates the shop makes.
local Shop = dofile('scripts/shopstyle.lua')
local _, regulars, _, kind = dofile('scripts/customers.lua')

return Shop('grytviken', {
    customers = { regulars[1], kind('whaler', 80000, 18, 3500, { 0.85, 0.88, 0.92, 1 }) },
})
