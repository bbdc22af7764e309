-- A zeppelin delivery station's definition: the station (stationType 10)
-- with its one machine "delivery". Every part of the machine is drawn in
-- its own space (origin at the middle of its foot), so all sit at
-- x = y = 0: the stand "base" (frame 2 the empty pad, frame 3 the boxed
-- order) with the anchor "chocolate" where the order chocolate waits, and
-- the boxing in two halves, "anim_boxing_back" (DoAnim, behind the
-- chocolate) and "anim_boxing_front" (DoFront, in front of it), hidden
-- until they play. The order shows in the thought bubble "bubble" (the
-- customers' bubble) left of the stand, clear of the press beside it. The
-- zeppelin that collects the box hovers above the stand. It works with the
-- upgrade "kDelivery1".
--
-- Used as: stations.station_delivery = dofile("scripts/delivery.lua")
local base = "machines/delivery/"

local function bubble(state)
  return { state = state, file = "customers/bubble_" .. state .. ".xml" }
end

return {
  stationType = 10,
  machines = {
    delivery = {
      stationType = 10,
      assets = { base = { { file = base .. "base" } } },
      bubble = {
        x = -140, y = -40, layer = 20, visible = false,
        assets = {
          transparent = { { file = "anim/transparent.xml" } },
          bubble_single = { bubble("default"), bubble("happy"), bubble("content"), bubble("neutral"),
                            bubble("annoyed"), bubble("angry") },
        },
      },
      children = {
        anim_boxing_back = { layer = 0, visible = false, assets = { box = { { file = base .. "boxing_back" } } } },
        anim_boxing_front = { layer = 2, visible = false, assets = { box = { { file = base .. "boxing_front" } } } },
      },
    },
  },
}
