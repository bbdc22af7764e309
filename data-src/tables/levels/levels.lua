-- The sixty story levels, one row each. levels_gen.lua turns the rows into
-- "levels/level01.xml" .. "levels/level60.xml" and "levels/goals.xml", and
-- writes a summary (levels_summary.txt beside the data checks' lists) with
-- the money a steady and a very good player earn in each level, to judge
-- the difficulty curve by.
--
-- A row: { number, "m:ss" (level time), goal, mastery, key = value ... }
--   layers          most layers an ordered chocolate may have (1-3)
--   crowd           how many customers come; the generator spreads them over
--                   the level (a seeded draw per level, the same each build)
--                   and gives each a kind of the location's visitors
--   named           how many of them want a table of their own (the rest
--                   take any free table)
--   chocolatedecay  0: chocolates never go bad; else the level's chocolate
--                   decay setting (the shop turns it into a decay rate of
--                   100 / setting per millisecond of freshness)
--   customerdecay   added to the customers' patience loss (0: none)
--   lockdown        { min, max }: percent of level time while tutorials are
--                   shown during which the shop takes no clicks
--   plots           plot item names; upgrades { { name, category }, ... }
--   customers       hand-written customers in place of a crowd (level 1)
--   zeppelin        the orders the zeppelin delivery shows first (the
--                   upgrades table gives the delivery from a location's
--                   first level with zeppelin orders)
-- The location is the row's ten: grytviken 1-10, namche 11-20, krakatoa
-- 21-30, kamchatka 31-40, iquitos 41-50, gaberoun 51-60; the title is the
-- string "level_NN_name".
--
-- An order: { "chocolate", shape = "bar", mix = 0, layers = 1,
--             layer = { topping = 1, infusion = -1 } } (-1: any option),
-- or { "sauce" } or { "drink" }. A chocolate order that leaves shape, mix
-- and layer options open is composed from what the shop can make.
--
-- The levels' goals follow what their customers pay (levels_gen.lua checks
-- each goal against a steady player's takings and each mastery against a
-- very good player's); the upgrades' prices follow the goals.

-- The customer kind of the scripted customers: the catalogue must hold it.
local regular = "regular"

-- A dark, one-layer bar: what level 1's machines make.
local function darkbar() return { "chocolate", shape = "bar", mix = 0, layers = 1 } end

-- Level 1 is gentle and fully scripted: six customers at the three front
-- tables, one after the other, each asking for a dark bar, with time to
-- spare.
local first_day = {
  { type = regular, name = "first_customer", station = "station01", start = 0, ["end"] = 30, orders = { darkbar() } },
  { type = regular, station = "station02", start = 12, ["end"] = 45, orders = { darkbar() } },
  { type = regular, station = "station03", start = 26, ["end"] = 60, orders = { darkbar() } },
  { type = regular, station = "station01", start = 42, ["end"] = 72, orders = { darkbar() } },
  { type = regular, station = "station02", start = 56, ["end"] = 84, orders = { darkbar() } },
  { type = regular, station = "station03", start = 70, ["end"] = 95, orders = { darkbar() } },
}

-- Zeppelin orders: count chocolates of up to the given layers, shape, mix
-- and options left to the shop, so every order is one it can make (a shop
-- without the machines for more layers makes them with fewer).
local function zeppelin(layers, count)
  local orders = {}
  for i = 1, count do orders[i] = { "chocolate", layers = layers } end
  return orders
end

local levels = {
  -- grytviken: the first machines, one to three layers, no decay; level 1
  -- is written out by hand.
  { 1, "2:00", 100, 150, layers = 1, chocolatedecay = 0, customerdecay = 0, customers = first_day },
  { 2, "2:30", 140, 240, layers = 1, crowd = 8, named = 0, chocolatedecay = 0, customerdecay = 0 },
  { 3, "2:45", 150, 250, layers = 1, crowd = 9, named = 1, chocolatedecay = 0, customerdecay = 0 },
  { 4, "2:45", 180, 300, layers = 2, crowd = 9, named = 1, chocolatedecay = 0, customerdecay = 0 },
  { 5, "3:00", 220, 350, layers = 2, crowd = 10, named = 1, chocolatedecay = 0, customerdecay = 0 },
  { 6, "3:00", 250, 390, layers = 2, crowd = 10, named = 1, chocolatedecay = 0, customerdecay = 0 },
  { 7, "3:00", 250, 390, layers = 2, crowd = 10, named = 2, chocolatedecay = 0, customerdecay = 0 },
  { 8, "3:15", 260, 400, layers = 2, crowd = 10, named = 2, chocolatedecay = 0, customerdecay = 0 },
  { 9, "3:15", 290, 440, layers = 3, crowd = 9, named = 2, chocolatedecay = 0, customerdecay = 0 },
  { 10, "3:30", 300, 480, layers = 3, crowd = 13, named = 2, chocolatedecay = 0, customerdecay = 0 },
  -- namche: three layers, customers a little less patient; the shop
  -- starts again with the mixer and the press.
  { 11, "2:45", 160, 270, layers = 3, crowd = 9, named = 0, chocolatedecay = 0, customerdecay = 0.04 },
  { 12, "2:45", 160, 270, layers = 3, crowd = 9, named = 0, chocolatedecay = 0, customerdecay = 0.05 },
  { 13, "3:00", 220, 390, layers = 3, crowd = 10, named = 1, chocolatedecay = 0, customerdecay = 0.06 },
  { 14, "3:00", 320, 490, layers = 3, crowd = 11, named = 1, chocolatedecay = 0, customerdecay = 0.07 },
  { 15, "3:15", 320, 500, layers = 3, crowd = 11, named = 1, chocolatedecay = 0, customerdecay = 0.08 },
  { 16, "3:15", 320, 500, layers = 3, crowd = 11, named = 1, chocolatedecay = 0, customerdecay = 0.09 },
  { 17, "3:15", 320, 500, layers = 3, crowd = 10, named = 2, chocolatedecay = 0, customerdecay = 0.10 },
  { 18, "3:30", 350, 550, layers = 3, crowd = 11, named = 2, chocolatedecay = 0, customerdecay = 0.11 },
  { 19, "3:30", 350, 550, layers = 3, crowd = 10, named = 2, chocolatedecay = 0, customerdecay = 0.12 },
  { 20, "3:45", 350, 550, layers = 3, crowd = 15, named = 2, chocolatedecay = 0, customerdecay = 0.13 },
  -- krakatoa: chocolates start to go bad; the zeppelin's first orders.
  { 21, "3:00", 200, 350, layers = 3, crowd = 10, named = 0, chocolatedecay = 90000, customerdecay = 0.08 },
  { 22, "3:00", 220, 430, layers = 3, crowd = 11, named = 0, chocolatedecay = 88000, customerdecay = 0.09 },
  { 23, "3:15", 290, 540, layers = 3, crowd = 12, named = 1, chocolatedecay = 86000, customerdecay = 0.10 },
  { 24, "3:15", 330, 540, layers = 3, crowd = 12, named = 1, chocolatedecay = 84000, customerdecay = 0.11 },
  { 25, "3:30", 430, 660, layers = 3, crowd = 13, named = 1, chocolatedecay = 82000, customerdecay = 0.12, zeppelin = zeppelin(2, 2) },
  { 26, "3:30", 440, 720, layers = 3, crowd = 13, named = 1, chocolatedecay = 80000, customerdecay = 0.13 },
  { 27, "3:30", 440, 720, layers = 3, crowd = 13, named = 2, chocolatedecay = 78000, customerdecay = 0.14, zeppelin = zeppelin(2, 2) },
  { 28, "3:45", 440, 720, layers = 3, crowd = 13, named = 2, chocolatedecay = 76000, customerdecay = 0.15 },
  { 29, "3:45", 440, 720, layers = 3, crowd = 12, named = 2, chocolatedecay = 74000, customerdecay = 0.16, zeppelin = zeppelin(3, 2) },
  { 30, "4:00", 450, 740, layers = 3, crowd = 17, named = 2, chocolatedecay = 72000, customerdecay = 0.17, zeppelin = zeppelin(3, 3) },
  -- kamchatka
  { 31, "3:15", 210, 380, layers = 3, crowd = 12, named = 0, chocolatedecay = 80000, customerdecay = 0.12 },
  { 32, "3:15", 210, 430, layers = 3, crowd = 12, named = 0, chocolatedecay = 78000, customerdecay = 0.13, zeppelin = zeppelin(2, 2) },
  { 33, "3:30", 340, 620, layers = 3, crowd = 13, named = 1, chocolatedecay = 76000, customerdecay = 0.14 },
  { 34, "3:30", 420, 660, layers = 3, crowd = 14, named = 1, chocolatedecay = 74000, customerdecay = 0.15, zeppelin = zeppelin(3, 2) },
  { 35, "3:45", 430, 710, layers = 3, crowd = 15, named = 1, chocolatedecay = 72000, customerdecay = 0.16 },
  { 36, "3:45", 440, 770, layers = 3, crowd = 15, named = 1, chocolatedecay = 70000, customerdecay = 0.17, zeppelin = zeppelin(3, 2) },
  { 37, "3:45", 440, 810, layers = 3, crowd = 15, named = 2, chocolatedecay = 68000, customerdecay = 0.18 },
  { 38, "4:00", 470, 860, layers = 3, crowd = 15, named = 2, chocolatedecay = 66000, customerdecay = 0.19, zeppelin = zeppelin(3, 3) },
  { 39, "4:00", 470, 860, layers = 3, crowd = 15, named = 2, chocolatedecay = 64000, customerdecay = 0.20 },
  { 40, "4:15", 530, 860, layers = 3, crowd = 19, named = 2, chocolatedecay = 62000, customerdecay = 0.21, zeppelin = zeppelin(3, 3) },
  -- iquitos
  { 41, "3:30", 300, 510, layers = 3, crowd = 14, named = 0, chocolatedecay = 70000, customerdecay = 0.16 },
  { 42, "3:30", 300, 540, layers = 3, crowd = 14, named = 0, chocolatedecay = 68000, customerdecay = 0.17, zeppelin = zeppelin(2, 2) },
  { 43, "3:45", 400, 720, layers = 3, crowd = 15, named = 1, chocolatedecay = 66000, customerdecay = 0.18 },
  { 44, "3:45", 470, 780, layers = 3, crowd = 16, named = 1, chocolatedecay = 64000, customerdecay = 0.19, zeppelin = zeppelin(3, 2) },
  { 45, "4:00", 490, 850, layers = 3, crowd = 17, named = 1, chocolatedecay = 62000, customerdecay = 0.20 },
  { 46, "4:00", 500, 900, layers = 3, crowd = 18, named = 1, chocolatedecay = 60000, customerdecay = 0.21, zeppelin = zeppelin(3, 3) },
  { 47, "4:00", 500, 900, layers = 3, crowd = 17, named = 2, chocolatedecay = 58000, customerdecay = 0.22 },
  { 48, "4:15", 530, 960, layers = 3, crowd = 18, named = 2, chocolatedecay = 56000, customerdecay = 0.23, zeppelin = zeppelin(3, 3) },
  { 49, "4:15", 530, 960, layers = 3, crowd = 17, named = 2, chocolatedecay = 54000, customerdecay = 0.24 },
  { 50, "4:30", 640, 1030, layers = 3, crowd = 22, named = 2, chocolatedecay = 52000, customerdecay = 0.25, zeppelin = zeppelin(3, 4) },
  -- gaberoun
  { 51, "3:45", 320, 550, layers = 3, crowd = 16, named = 0, chocolatedecay = 60000, customerdecay = 0.20 },
  { 52, "3:45", 330, 640, layers = 3, crowd = 16, named = 0, chocolatedecay = 58000, customerdecay = 0.21, zeppelin = zeppelin(2, 2) },
  { 53, "4:00", 480, 850, layers = 3, crowd = 17, named = 1, chocolatedecay = 56000, customerdecay = 0.22 },
  { 54, "4:00", 520, 900, layers = 3, crowd = 18, named = 1, chocolatedecay = 54000, customerdecay = 0.23, zeppelin = zeppelin(3, 3) },
  { 55, "4:15", 520, 950, layers = 3, crowd = 19, named = 1, chocolatedecay = 52000, customerdecay = 0.24 },
  { 56, "4:15", 550, 990, layers = 3, crowd = 20, named = 1, chocolatedecay = 50000, customerdecay = 0.25, zeppelin = zeppelin(3, 3) },
  { 57, "4:15", 550, 990, layers = 3, crowd = 20, named = 2, chocolatedecay = 48000, customerdecay = 0.26 },
  { 58, "4:30", 550, 990, layers = 3, crowd = 20, named = 2, chocolatedecay = 46000, customerdecay = 0.27, zeppelin = zeppelin(3, 4) },
  { 59, "4:30", 550, 990, layers = 3, crowd = 20, named = 2, chocolatedecay = 44000, customerdecay = 0.28 },
  { 60, "4:45", 660, 1140, layers = 3, crowd = 25, named = 2, chocolatedecay = 42000, customerdecay = 0.29, zeppelin = zeppelin(3, 4) },
}

-- The customer kinds that come to each location's shop, drawn evenly from
-- the list (a kind listed twice comes twice as often). Every kind is one of
-- scripts/customers.lua: "regular" is Grytviken's own, "granny" and
-- "sailor" (the posse) visit every shop.
local posse = { "granny", "sailor" }
levels.visitors = {
  grytviken = { regular, regular, regular, "granny", "sailor" },
  namche = posse,
  krakatoa = posse,
  kamchatka = posse,
  iquitos = posse,
  gaberoun = posse,
}

return levels
