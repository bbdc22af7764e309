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
    top_1 = { 60, 320 }, top_2 = { 220, 320 }, top_3 = { 380, 320 }, top_4 = { 540, 320 }, top_5 = { 690, 320 },
    mid_1 = { 60, 465 }, mid_2 = { 220, 465 }, middle_center = { 300, 465 }, mid_3 = { 380, 465 },
    mid_4 = { 540, 465 }, mid_5 = { 690, 465 },
    low_1 = { 60, 580 }, low_2 = { 220, 580 }, low_3 = { 380, 580 }, low_4 = { 540, 580 }, low_5 = { 690, 580 },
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
    -- customer tables: two rows of three on the open floor (their feet at
    -- y 392 and 532, 8 pixels behind these points), the customer on the
    -- left, the player on the right
    station01 = { player = { 190, 400 }, seat = { 100, 400 } },
    station02 = { player = { 350, 400 }, seat = { 260, 400 } },
    station03 = { player = { 510, 400 }, seat = { 420, 400 } },
    station04 = { player = { 190, 540 }, seat = { 100, 540 } },
    station05 = { player = { 350, 540 }, seat = { 260, 540 } },
    station06 = { player = { 510, 540 }, seat = { 420, 540 } },
    -- the machines along the back wall (their feet at y 258), in number
    -- order every 75 pixels from the mixer (x 175) to the press (x 625);
    -- the player stands on the floor in front of each
    station08 = { player = { 175, 300 } },
    station09 = { player = { 250, 300 } },
    station10 = { player = { 325, 300 } },
    station11 = { player = { 400, 300 } },
    station12 = { player = { 475, 300 } },
    station17 = { player = { 550, 300 } },
    station13 = { player = { 625, 300 } },
    -- the belt's loading end, just right of and below its right-hand
    -- roller (680, 463); the zeppelin's box below the zeppelin's hover
    -- (590, 106)
    station07 = { player = { 700, 492 } },
    station18 = { player = { 590, 310 } },
    -- the right wall: the display case, the disposal
    station14 = { player = { 745, 300 } },
    station15 = { player = { 745, 470 } },
    -- the centre table, reached from its right
    station16 = { player = { 345, 470 } },
  },
  -- in front of the door, between the machines and the tables
  start = { 400, 330 },
}
