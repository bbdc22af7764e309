-- A disposal station's definition (stationType 9): the bin as its picture
-- "base" (state "default") and its lid as the object "active", which plays
-- (DoAnim) whenever something is thrown away, both registered at the
-- middle of the bin's foot. It shows with the upgrade "kDisposal".
--
-- Used as: stations.station_disposal = dofile("scripts/disposal.lua")
return {
  stationType = 9,
  assets = { base = { { file = "machines/disposal/base" } } },
  children = {
    active = { layer = 1, assets = { lid = { { file = "machines/disposal/lid" } } } },
  },
}
