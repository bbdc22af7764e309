-- A customer table's definition (stationType 1): the picture "tabletop"
-- in the states "default", "upgrade1" (with a cloth) and "upgrade2" (cloth
-- and flowers), registered at the middle of its foot; the money of a
-- paying customer lies at "money" on the table top.
--
-- Used as: stations.station_table1 = dofile("scripts/customertable.lua")
local function top(state)
  return { state = state, file = "stations/table_" .. state .. ".png" }
end

return {
  stationType = 1,
  money = { 20, -58 },
  assets = {
    tabletop = { anim = false, regX = 60, regY = 78, top("default"), top("upgrade1"), top("upgrade2") },
  },
}
