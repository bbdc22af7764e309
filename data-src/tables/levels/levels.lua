-- The sixty story levels, one row each. levels_gen.lua turns the rows into
-- "levels/level01.xml" .. "levels/level60.xml" and "levels/goals.xml", and
-- writes a summary (levels_summary.txt beside the data checks' lists) to
-- judge the difficulty curve by.
--
-- A row: { number, "m:ss" (level time), goal, mastery, key = value ... }
--   layers          most layers an ordered chocolate may have (1-3)
--   chocolatedecay  0: chocolates never go bad; else the level's chocolate
--                   decay setting (the shop turns it into a decay rate of
--                   100 / setting per millisecond of freshness)
--   customerdecay   added to the customers' patience loss (0: none)
--   lockdown        { min, max }: percent of level time while tutorials are
--                   shown during which the shop takes no clicks
--   plots           plot item names; upgrades { { name, category }, ... }
--   customers       scripted customers (see level 1); zeppelin: its orders
-- The location is the row's ten: grytviken 1-10, namche 11-20, krakatoa
-- 21-30, kamchatka 31-40, iquitos 41-50, gaberoun 51-60; the title is the
-- string "level_NN_name".
--
-- An order: { "chocolate", shape = "bar", mix = 0, layers = 1,
--             layer = { topping = 1, infusion = -1 } } (-1: any option),
-- or { "sauce" } or { "drink" }.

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

local function milkbars() return { { "chocolate", shape = "bar", mix = 1, layers = 2, layer = { topping = -1 } },
                                   { "chocolate", shape = "bar", mix = 1, layers = 2, layer = { topping = -1 } } } end
local function truffles() return { { "chocolate", shape = "truffle", layers = 2, layer = { ingredient = -1 } },
                                   { "chocolate", shape = "truffle", mix = 2, layers = 3 },
                                   { "chocolate", shape = "truffle", layers = 3 } } end
local function mixed() return { { "chocolate", shape = "novelty", layers = 3 }, { "chocolate", shape = "infusion", layers = 2 },
                                { "chocolate", layers = 3 }, { "chocolate", shape = "bar", mix = 2, layers = 3 } } end

return {
  -- grytviken: the first machines, one or two layers, no decay.
  { 1, "2:00", 100, 150, layers = 1, chocolatedecay = 0, customerdecay = 0, customers = first_day },
  { 2, "2:30", 150, 210, layers = 1, chocolatedecay = 0, customerdecay = 0 },
  { 3, "2:45", 170, 240, layers = 1, chocolatedecay = 0, customerdecay = 0 },
  { 4, "2:45", 180, 260, layers = 2, chocolatedecay = 0, customerdecay = 0 },
  { 5, "3:00", 210, 300, layers = 2, chocolatedecay = 0, customerdecay = 0 },
  { 6, "3:00", 220, 320, layers = 2, chocolatedecay = 0, customerdecay = 0 },
  { 7, "3:00", 240, 350, layers = 2, chocolatedecay = 0, customerdecay = 0 },
  { 8, "3:15", 270, 400, layers = 2, chocolatedecay = 0, customerdecay = 0 },
  { 9, "3:15", 280, 420, layers = 3, chocolatedecay = 0, customerdecay = 0 },
  { 10, "3:30", 320, 480, layers = 3, chocolatedecay = 0, customerdecay = 0 },
  -- namche: three layers, customers a little less patient.
  { 11, "2:45", 190, 270, layers = 3, chocolatedecay = 0, customerdecay = 0.04 },
  { 12, "2:45", 200, 290, layers = 3, chocolatedecay = 0, customerdecay = 0.05 },
  { 13, "3:00", 230, 330, layers = 3, chocolatedecay = 0, customerdecay = 0.06 },
  { 14, "3:00", 240, 350, layers = 3, chocolatedecay = 0, customerdecay = 0.07 },
  { 15, "3:15", 280, 410, layers = 3, chocolatedecay = 0, customerdecay = 0.08 },
  { 16, "3:15", 290, 430, layers = 3, chocolatedecay = 0, customerdecay = 0.09 },
  { 17, "3:15", 300, 450, layers = 3, chocolatedecay = 0, customerdecay = 0.10 },
  { 18, "3:30", 340, 510, layers = 3, chocolatedecay = 0, customerdecay = 0.11 },
  { 19, "3:30", 350, 530, layers = 3, chocolatedecay = 0, customerdecay = 0.12 },
  { 20, "3:45", 390, 600, layers = 3, chocolatedecay = 0, customerdecay = 0.13 },
  -- krakatoa: chocolates start to go bad; the first zeppelin orders.
  { 21, "3:00", 250, 360, layers = 3, chocolatedecay = 90000, customerdecay = 0.08 },
  { 22, "3:00", 260, 380, layers = 3, chocolatedecay = 88000, customerdecay = 0.09 },
  { 23, "3:15", 300, 440, layers = 3, chocolatedecay = 86000, customerdecay = 0.10 },
  { 24, "3:15", 310, 460, layers = 3, chocolatedecay = 84000, customerdecay = 0.11 },
  { 25, "3:30", 350, 520, layers = 3, chocolatedecay = 82000, customerdecay = 0.12, zeppelin = milkbars() },
  { 26, "3:30", 360, 540, layers = 3, chocolatedecay = 80000, customerdecay = 0.13 },
  { 27, "3:30", 370, 560, layers = 3, chocolatedecay = 78000, customerdecay = 0.14, zeppelin = milkbars() },
  { 28, "3:45", 420, 640, layers = 3, chocolatedecay = 76000, customerdecay = 0.15 },
  { 29, "3:45", 430, 660, layers = 3, chocolatedecay = 74000, customerdecay = 0.16, zeppelin = truffles() },
  { 30, "4:00", 480, 740, layers = 3, chocolatedecay = 72000, customerdecay = 0.17, zeppelin = truffles() },
  -- kamchatka
  { 31, "3:15", 320, 470, layers = 3, chocolatedecay = 80000, customerdecay = 0.12 },
  { 32, "3:15", 330, 490, layers = 3, chocolatedecay = 78000, customerdecay = 0.13, zeppelin = milkbars() },
  { 33, "3:30", 370, 550, layers = 3, chocolatedecay = 76000, customerdecay = 0.14 },
  { 34, "3:30", 380, 570, layers = 3, chocolatedecay = 74000, customerdecay = 0.15, zeppelin = truffles() },
  { 35, "3:45", 420, 630, layers = 3, chocolatedecay = 72000, customerdecay = 0.16 },
  { 36, "3:45", 440, 670, layers = 3, chocolatedecay = 70000, customerdecay = 0.17, zeppelin = truffles() },
  { 37, "3:45", 450, 690, layers = 3, chocolatedecay = 68000, customerdecay = 0.18 },
  { 38, "4:00", 500, 770, layers = 3, chocolatedecay = 66000, customerdecay = 0.19, zeppelin = mixed() },
  { 39, "4:00", 520, 810, layers = 3, chocolatedecay = 64000, customerdecay = 0.20 },
  { 40, "4:15", 570, 890, layers = 3, chocolatedecay = 62000, customerdecay = 0.21, zeppelin = mixed() },
  -- iquitos
  { 41, "3:30", 390, 580, layers = 3, chocolatedecay = 70000, customerdecay = 0.16 },
  { 42, "3:30", 400, 600, layers = 3, chocolatedecay = 68000, customerdecay = 0.17, zeppelin = truffles() },
  { 43, "3:45", 450, 680, layers = 3, chocolatedecay = 66000, customerdecay = 0.18 },
  { 44, "3:45", 460, 700, layers = 3, chocolatedecay = 64000, customerdecay = 0.19, zeppelin = mixed() },
  { 45, "4:00", 510, 780, layers = 3, chocolatedecay = 62000, customerdecay = 0.20 },
  { 46, "4:00", 520, 800, layers = 3, chocolatedecay = 60000, customerdecay = 0.21, zeppelin = mixed() },
  { 47, "4:00", 540, 840, layers = 3, chocolatedecay = 58000, customerdecay = 0.22 },
  { 48, "4:15", 590, 920, layers = 3, chocolatedecay = 56000, customerdecay = 0.23, zeppelin = mixed() },
  { 49, "4:15", 610, 960, layers = 3, chocolatedecay = 54000, customerdecay = 0.24 },
  { 50, "4:30", 660, 1050, layers = 3, chocolatedecay = 52000, customerdecay = 0.25, zeppelin = mixed() },
  -- gaberoun
  { 51, "3:45", 470, 700, layers = 3, chocolatedecay = 60000, customerdecay = 0.20 },
  { 52, "3:45", 480, 730, layers = 3, chocolatedecay = 58000, customerdecay = 0.21, zeppelin = mixed() },
  { 53, "4:00", 530, 810, layers = 3, chocolatedecay = 56000, customerdecay = 0.22 },
  { 54, "4:00", 550, 840, layers = 3, chocolatedecay = 54000, customerdecay = 0.23, zeppelin = mixed() },
  { 55, "4:15", 600, 930, layers = 3, chocolatedecay = 52000, customerdecay = 0.24 },
  { 56, "4:15", 620, 970, layers = 3, chocolatedecay = 50000, customerdecay = 0.25, zeppelin = mixed() },
  { 57, "4:15", 630, 990, layers = 3, chocolatedecay = 48000, customerdecay = 0.26 },
  { 58, "4:30", 690, 1090, layers = 3, chocolatedecay = 46000, customerdecay = 0.27, zeppelin = mixed() },
  { 59, "4:30", 710, 1130, layers = 3, chocolatedecay = 44000, customerdecay = 0.28 },
  { 60, "4:45", 760, 1220, layers = 3, chocolatedecay = 42000, customerdecay = 0.29, zeppelin = mixed() },
}
