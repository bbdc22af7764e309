-- The shopkeeper, the same in every shop: the body's three walking views
-- ("walkright", mirrored for left, "walkfront", "walkback"), the arms
-- "left_arm" and "right_arm" with their hands "left_arm_upper" and
-- "right_arm_upper" in the states "default" and "carry" (a hand shows only
-- while its arm carries, over the carried thing), and two idles played
-- once now and then while both hands are free. Every sheet is registered
-- at the feet, so all the children sit at x = y = 0.
--
-- Seen from the side the left arm is the far one: it and its hand are
-- drawn behind the body (layers -2, -1), the right arm and hand in front
-- (1, 2); from the front and the back both arms are in front of the body,
-- the hands over them.
--
-- It stands in front of the door (the walk graph's "player_start"); at
-- y 300 it has its own size, 20 % larger 300 pixels further down.
--
-- Used as: player = dofile("scripts/player.lua")
local base = 'shop/player/'

local views = { 'walkright', 'walkfront', 'walkback' }

-- A sheet per view; `carry` the sheet of the state "carry" (or none).
local function posed(prefix, layers, carry)
  local assets = {}
  for _, view in ipairs(views) do
    local layer = layers[view]
    assets[view] = {
      { file = base .. prefix(view, false) .. '.xml', layer = layer },
      { state = 'carry', file = base .. prefix(view, true) .. '.xml', layer = layer },
    }
  end
  return { assets = assets }
end

local function arm(side, layers)
  return posed(function(view, carry)
    return side .. '_arm_' .. view .. (carry and '_carry' or '')
  end, layers)
end

local function hand(side, layers)
  return posed(function(view, carry)
    return carry and side .. '_hand_' .. view or 'hand_none'
  end, layers)
end

local function idle(name)
  return { visible = false, assets = { idle = { { file = base .. name .. '.xml' } } } }
end

return {
  x = 400, y = 330, baseY = 300, rangeY = 300, scaleRange = 0.2,
  startZone = 'avatar', startPoint = 'player_start',
  assets = {
    walkright = { { file = 'shop/player/walkright.xml' } },
    walkfront = { { file = 'shop/player/walkfront.xml' } },
    walkback = { { file = 'shop/player/walkback.xml' } },
  },
  children = {
    left_arm = arm('left', { walkright = -2, walkfront = 1, walkback = 1 }),
    left_arm_upper = hand('left', { walkright = -1, walkfront = 3, walkback = 3 }),
    right_arm = arm('right', { walkright = 1, walkfront = 2, walkback = 2 }),
    right_arm_upper = hand('right', { walkright = 2, walkfront = 4, walkback = 4 }),
    idle_wave = idle('idle_wave'),
    idle_stretch = idle('idle_stretch'),
  },
}
