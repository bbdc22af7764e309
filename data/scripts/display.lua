-- A display case station's definition (stationType 11): its picture "base"
-- (state "default"), registered at the middle of its foot, with the anchors
-- "chocolate1" (the glass shelf) and "chocolate2" (the cabinet's top) where
-- the chocolates set out in it stand. It shows with the upgrade
-- "kDisplay1"; "kDisplay2" opens its second place.
--
-- The station takes clicks itself (it has no machine to pass them on).
--
-- Used as: stations.station_display = dofile("scripts/display.lua")
return {
  stationType = 11,
  clickable = true,
  assets = { base = { { file = "machines/display/base" } } },
}
