-- The upgrades of the six locations, one table for all of them.
-- upgrades_gen.lua turns it into "locations/<location>/upgrades.xml" (one
-- per location, holding the upgrades of the machines that location's shop
-- has) and writes the machines of each location (upgrades_machines.txt
-- beside the data checks' lists) for the data check.
--
-- machines: which machines each location's shop has; a location has every
-- machine of the locations before it.
--
-- upgrades: one row each, in the order the files list them (the order gives
-- each upgrade its byte in the player's 75-byte block, so add rows at the
-- end of their category, never in between):
--   { name, category, machine, cost = ..., from = ..., gift = ...,
--     requires = { names }, hidden = true }
--   machine   the machine the upgrade belongs to: the upgrade is in the files
--             of the locations that have it, and shows the machine's picture
--             (art/ui/upgrades/<machine>.svg) in the pre-level window
--   cost      the price in the first location's money; a later location
--             charges its price factor times as much (rounded to 5)
--   from      levels into the location (0: its first level) from which it
--             can be bought
--   gift      levels into the location from which it is given free;
--             "zeppelin": from the location's first level with zeppelin
--             orders (the levels table says which)
-- Upgrades have no last level: a purchase stays for the location's ten
-- levels and for endless mode after them.
--
-- The gifts: the machines a location's levels are built around come free
-- a level or two after they are for sale (the second and third mixes and
-- shapes, the ingredient and topping machines, the infuser, the sauce and
-- drink dispensers, the display case, the belt, the disposal), so every
-- player meets them; the dearer levels of the machines, the better
-- chocolate, the decorations and the steam are bought.
--
-- The money: each location starts with an empty purse and only the mixer
-- and the press, and its upgrades together cost about four fifths of what
-- mastering its ten levels earns (the masteries in the levels table), so a
-- player who reaches the goals buys the machines the levels need as they
-- come, and one who masters them buys nearly everything by the tenth level.
-- Each level opens a few upgrades; what is open by a level costs less than
-- twice what reaching the goals of the levels before it earned (the first
-- levels of a location are its quiet ones, so the dearer machines open
-- later). The price factors follow the goals (namche's own machines make it
-- dearer without a higher factor).
local prices = { grytviken = 1, namche = 1, krakatoa = 1.3, kamchatka = 1.45, iquitos = 1.7, gaberoun = 1.9 }

local machines = {
  grytviken = { "mixer", "press", "ingredient", "topping", "display", "disposal", "tables", "background",
                "steam" },
  namche = { "sauce", "drink", "infuser" },
  krakatoa = { "delivery", "conveyor" },
  kamchatka = {},
  iquitos = {},
  gaberoun = {},
}

local upgrades = {
  -- The machines and stations.
  { "kMixer1", "station", "mixer", cost = 0, gift = 0 },
  { "kPress1", "station", "press", cost = 0, gift = 0 },
  { "kMixer2", "station", "mixer", cost = 75, from = 2, gift = 2, requires = { "kMixer1" } },
  { "kMixer3", "station", "mixer", cost = 150, from = 5, gift = 6, requires = { "kMixer2" } },
  { "kPress2", "station", "press", cost = 90, from = 3, gift = 4, requires = { "kPress1" } },
  { "kPress3", "station", "press", cost = 165, from = 6, gift = 7, requires = { "kPress2" } },
  { "kIngredient1", "station", "ingredient", cost = 60, from = 1, gift = 3 },
  { "kIngredient2", "station", "ingredient", cost = 105, from = 4, requires = { "kIngredient1" } },
  { "kIngredient3", "station", "ingredient", cost = 150, from = 7, requires = { "kIngredient2" } },
  { "kTopping1", "station", "topping", cost = 70, from = 2, gift = 5 },
  { "kTopping2", "station", "topping", cost = 110, from = 5, requires = { "kTopping1" } },
  { "kTopping3", "station", "topping", cost = 160, from = 8, requires = { "kTopping2" } },
  { "kInfusion1", "station", "infuser", cost = 90, from = 2, gift = 2 },
  { "kInfusion2", "station", "infuser", cost = 135, from = 4, requires = { "kInfusion1" } },
  { "kInfusion3", "station", "infuser", cost = 180, from = 6, requires = { "kInfusion2" } },
  -- Better chocolate of an option sells for more.
  { "kMixerQ1", "station", "mixer", cost = 45, from = 3, requires = { "kMixer1" } },
  { "kMixerQ2", "station", "mixer", cost = 70, from = 5, requires = { "kMixer2" } },
  { "kMixerQ3", "station", "mixer", cost = 90, from = 7, requires = { "kMixer3" } },
  { "kIngredientQ1", "station", "ingredient", cost = 45, from = 4, requires = { "kIngredient1" } },
  { "kIngredientQ2", "station", "ingredient", cost = 70, from = 5, requires = { "kIngredient2" } },
  { "kIngredientQ3", "station", "ingredient", cost = 90, from = 8, requires = { "kIngredient3" } },
  { "kToppingQ1", "station", "topping", cost = 45, from = 4, requires = { "kTopping1" } },
  { "kToppingQ2", "station", "topping", cost = 70, from = 6, requires = { "kTopping2" } },
  { "kToppingQ3", "station", "topping", cost = 90, from = 8, requires = { "kTopping3" } },
  { "kInfusionQ1", "station", "infuser", cost = 60, from = 3, requires = { "kInfusion1" } },
  { "kInfusionQ2", "station", "infuser", cost = 80, from = 5, requires = { "kInfusion2" } },
  { "kInfusionQ3", "station", "infuser", cost = 105, from = 8, requires = { "kInfusion3" } },
  { "kSauce1", "station", "sauce", cost = 60, from = 1, gift = 1 },
  { "kSauce3", "station", "sauce", cost = 110, from = 4, requires = { "kSauce1" } },
  { "kDrink1", "station", "drink", cost = 110, from = 3, gift = 4, requires = { "kSauce1" } },
  { "kDelivery1", "station", "delivery", cost = 150, gift = "zeppelin" },
  { "kDisplay1", "station", "display", cost = 50, from = 3, gift = 4 },
  { "kDisplay2", "station", "display", cost = 120, from = 6, requires = { "kDisplay1" } },
  { "kConveyor1", "station", "conveyor", cost = 135, from = 3, gift = 4 },
  { "kDisposal", "station", "disposal", cost = 30, from = 1, gift = 1 },
  -- The look of the tables and of the shop.
  { "kStation1", "aesthetic", "tables", cost = 90, from = 4 },
  { "kStation2", "aesthetic", "tables", cost = 180, from = 7, requires = { "kStation1" } },
  { "kBackground1", "aesthetic", "background", cost = 110, from = 5 },
  { "kBackground2", "aesthetic", "background", cost = 225, from = 7, requires = { "kBackground1" } },
  -- The player's own: steam makes every machine's work 10% faster.
  { "kSteam1", "gameplay", "steam", cost = 190, from = 8 },
}

return { prices = prices, machines = machines, upgrades = upgrades }
