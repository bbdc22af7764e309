-- The shop floor's layout in shop pixels (800 x 600), the one source of the
-- walk graph "zones/zones.xml" (zones_gen.lua) and of the stations' walk
-- points: every station's "playerPoint" names a point of zone "avatar" and
-- every table's "custPoint" a seat of zone "customers".
--
-- aisles      the walk graph's own points in zone "avatar", with their
--             connections (names of two aisle points each).
-- stations    name = { player = { x, y }, seat = { x, y } }: the player point
--             (named like the station) is joined to its two nearest aisle
--             points; a customer table (station01-06) also has a seat, named
--             "customerNN" after the table's number.
-- start       the player's start point "player_start", joined like a
--             station's point.
--
-- "middle_center" stands where the centre table (station16) is put: the
-- shop disables it once its stations are loaded, so the walk goes round the
-- table.
return {
  aisles = {
    top_1 = { 60, 215 }, top_2 = { 220, 215 }, top_3 = { 380, 215 }, top_4 = { 540, 215 }, top_5 = { 700, 215 },
    mid_1 = { 60, 385 }, mid_2 = { 220, 385 }, middle_center = { 300, 385 }, mid_3 = { 380, 385 },
    mid_4 = { 540, 385 }, mid_5 = { 700, 385 },
    low_1 = { 60, 550 }, low_2 = { 220, 550 }, low_3 = { 380, 550 }, low_4 = { 540, 550 }, low_5 = { 700, 550 },
  },
  connections = {
    { "top_1", "top_2" }, { "top_2", "top_3" }, { "top_3", "top_4" }, { "top_4", "top_5" },
    { "mid_1", "mid_2" }, { "mid_2", "middle_center" }, { "middle_center", "mid_3" }, { "mid_3", "mid_4" },
    { "mid_4", "mid_5" },
    { "low_1", "low_2" }, { "low_2", "low_3" }, { "low_3", "low_4" }, { "low_4", "low_5" },
    { "top_1", "mid_1" }, { "mid_1", "low_1" }, { "top_2", "mid_2" }, { "mid_2", "low_2" },
    { "top_3", "mid_3" }, { "mid_3", "low_3" }, { "top_4", "mid_4" }, { "mid_4", "low_4" },
    { "top_5", "mid_5" }, { "mid_5", "low_5" },
  },
  stations = {
    -- customer tables: two rows of three, the customer on the left
    station01 = { player = { 190, 300 }, seat = { 100, 300 } },
    station02 = { player = { 350, 300 }, seat = { 260, 300 } },
    station03 = { player = { 510, 300 }, seat = { 420, 300 } },
    station04 = { player = { 190, 470 }, seat = { 100, 470 } },
    station05 = { player = { 350, 470 }, seat = { 260, 470 } },
    station06 = { player = { 510, 470 }, seat = { 420, 470 } },
    -- machines along the back wall and the right side
    station07 = { player = { 90, 170 } },
    station08 = { player = { 170, 170 } },
    station09 = { player = { 250, 170 } },
    station10 = { player = { 330, 170 } },
    station11 = { player = { 410, 170 } },
    station12 = { player = { 490, 170 } },
    station13 = { player = { 570, 170 } },
    station17 = { player = { 540, 170 } },   -- the drink dispenser
    station14 = { player = { 745, 300 } },
    station15 = { player = { 745, 470 } },
    -- the centre table, reached from its right
    station16 = { player = { 345, 420 } },
  },
  start = { 620, 300 },
}
