-- A mixer station's definition: the station (stationType 2) with its one
-- machine "mixer". Every part of the mixer is drawn in the machine's own
-- space (origin at the middle of its foot), so all sit at x = y = 0: the
-- body "base" with the anchor "chocolate" where the bucket fills, the
-- three tanks "tank1".."tank3" (dark, milk, white: shown when the mix is
-- unlocked), the work animations "anim_arm" (DoAnim swings in, Reverse
-- back), "anim_tube" (DoAnim down, Reverse up) and "anim_spray" (DoAnim,
-- looped), tube and spray in the states "option_0".."option_2" of the mix.
-- The option buttons "button1".."button3" stand on the tanks; their ids
-- 0-2 are the mixes; each has the assets "button", "icon" and "stripe".
-- The work animations play at the machine's frame delay.
--
-- Used as: stations.station_mixer = dofile("scripts/mixer.lua")
local base = "machines/mixer/"

local function sheet(name)
  return { { file = base .. name } }
end

local function mixsheets(name)
  local asset = { { file = base .. name .. "_0" } }
  for i = 0, 2 do
    table.insert(asset, { state = "option_" .. i, file = base .. name .. "_" .. i })
  end
  return asset
end

local function picture(file)
  return { anim = false, regX = 15, regY = 15, { file = base .. file .. ".png" } }
end

local function stated(prefix, state)
  return { anim = false, regX = 15, regY = 15, { state = state, file = base .. prefix .. state .. ".png" } }
end

local mixes = { "dark", "milk", "white" }
local tankX = { -14, 18, 50 }

local selections = {}
for i, mix in ipairs(mixes) do
  selections["button" .. i] = {
    id = i - 1, icon = mix, stripe = mix, x = tankX[i], y = -178, layer = 10,
    assets = { button = picture("button"), icon = stated("icon_", mix), stripe = stated("stripe_", mix) },
  }
end

local children = {
  anim_spray = { layer = 0, visible = false, assets = { spray = mixsheets("spray") } },
  anim_tube = { layer = 1, visible = false, assets = { tube = mixsheets("tube") } },
  anim_arm = { layer = 2, visible = false, assets = { arm = sheet("arm") } },
}
for i = 1, 3 do
  children["tank" .. i] = { layer = 1, assets = { tank = sheet("tank" .. i) } }
end

return {
  stationType = 2,
  machines = {
    mixer = {
      stationType = 2,
      assets = { base = sheet("base") },
      selections = selections,
      children = children,
    },
  },
}
