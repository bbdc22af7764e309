-- A conveyor belt station's definition (stationType 12), in the shop's
-- pixels (the station stands at 0, 0): the belt's picture "base" (state
-- "default", DoAnim runs the slats as a chocolate is put on) and its arc:
-- "arcCenter", "arcStart" (the right end, where chocolates go on) and
-- "arcEnd" (the left end, into the disposal), "arcVelocity", and the
-- "stations" along it, a table name and then its point on the belt. The
-- belt runs between the two rows of tables (its crest clear of the back
-- row's feet, its ends clear of the front row's tops); each table's point is level
-- with its seated customer, a little apart from the table across the belt
-- so that every table has a place of its own along it. It shows with the
-- upgrade "kConveyor1".
--
-- The station takes clicks itself (it has no machine to pass them on).
--
-- Used as: stations.station_conveyor = dofile("scripts/conveyor.lua")
local centre = { 360, 1826 }
local start = { 680, 463 }
local finish = { 40, 463 }
local dx, dy = start[1] - centre[1], start[2] - centre[2]
local radius = (dx * dx + dy * dy) ^ 0.5

-- The point of the belt above the shop's x (the scripts have no math library).
local function on(x)
  local d = x - centre[1]
  return { x, centre[2] - (radius * radius - d * d) ^ 0.5 }
end

-- The customers sit left of their tables (x 100, 260, 420); the back row's
-- point is a little right of its seat, the front row's a little left.
local stations = {
  "station03", on(440), "station06", on(400),
  "station02", on(280), "station05", on(240),
  "station01", on(120), "station04", on(80),
}

return {
  stationType = 12,
  clickable = true,
  arcCenter = centre,
  arcStart = start,
  arcEnd = finish,
  arcVelocity = 4.6,
  stations = stations,
  assets = { base = { { file = "machines/conveyor/base" } } },
}
