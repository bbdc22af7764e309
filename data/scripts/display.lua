-- A display case station's definition (stationType 11): its picture "base"
-- (state "default"), registered at the middle of its foot, with the anchors
-- "chocolate1" (the glass shelf) and "chocolate2" (the cabinet's top) where
-- the chocolates set out in it stand. It shows with the upgrade
-- "kDisplay1"; "kDisplay2" opens its second place.
--
-- Used as: stations.station_display = dofile("scripts/display.lua")
return {
  stationType = 11,
  assets = { base = { { file = "machines/display/base" } } },
}
