-- A disposal station's definition (stationType 9): the bin as its picture
-- "base" (state "default") and its lid as the object "active", which plays
-- (DoAnim) whenever something is thrown away, both registered at the
-- middle of the bin's foot. It shows with the upgrade "kDisposal".
--
-- The station takes clicks itself (it has no machine to pass them on).
--
-- Used as: stations.station_disposal = dofile("scripts/disposal.lua")
return {
  stationType = 9,
  clickable = true,
  assets = { base = { { file = "machines/disposal/base" } } },
  children = {
    active = { layer = 1, assets = { lid = { { file = "machines/disposal/lid" } } } },
  },
}
