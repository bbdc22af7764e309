-- The pre-level window, opened by the gameplay screen before a story level
-- that asks for it ("DoModal ( 'scripts/prelevel.lua' );", queued while the
-- level's count-down holds). It shows the day that is about to open: its
-- number and title, and the money it takes to pass it (the goal) and to
-- master it (the expert score), over the shop a shade darker. "Start"
-- (also Return or Escape) calls Close(), which tells the screen that the
-- step is over, and closes the window; the level's clock starts then.
--
-- The list of upgrades to buy before the day is not part of the game yet.

local face = 'fonts/myriad_pro.mvec'
local brown = { 0.33, 0.17, 0.07, 1 }
local gold = { 0.62, 0.45, 0.08, 1 }

local level = GetCurrentLevel()
local title = GetLevelTitle()

local function Line(name, y, h, size, colour, text)
    return Text{ name = name, x = 30, y = y, w = 360, h = h, flags = kHAlignCenter + kVAlignCenter,
                 font = { face, size, colour }, label = '#' .. text }
end

-- One score: its label on the left, the money on the right.
local function Score(name, y, label, amount, colour)
    return Group{
        Text{ name = name .. '_label', x = 70, y = y, w = 150, h = 30, flags = kVAlignCenter,
              font = { face, 22, colour }, label = '#' .. GetString(label) },
        Text{ name = name, x = 220, y = y, w = 130, h = 30, flags = kHAlignRight + kVAlignCenter,
              font = { face, 24, colour }, label = '#$' .. tostring(amount) },
    }
end

RWindow{ name = 'prelevel_dim', x = 0, y = 0, w = 800, h = 600, bgcolor = { 0, 0, 0, 0.45 }, imagealpha = 0 }()
KSplit9Image{
    name = 'prelevel_panel', x = 190, y = 130, w = 420, h = 340, x1 = 32, x2 = 32, y1 = 32, y2 = 32,
    image = 'ui/backgrounds/split9_dialog_small',
    Line('prelevel_level', 28, 30, 20, brown, GetString('prelevel_level', level)),
    Line('prelevel_title', 60, 44, 32, brown, title),
    Line('prelevel_hint', 110, 28, 17, brown, GetString('prelevel_hint')),
    Score('prelevel_goal', 150, 'prelevel_goal', GetGoalScore(level), brown),
    Score('prelevel_mastery', 186, 'prelevel_mastery', GetMasteryScore(level), gold),
    Button{ name = 'prelevel_start', x = 120, y = 252, sound = 'audio/sfx/buttonclick.ogg',
            default = true, cancel = true,
            graphics = { 'ui/buttons/oval_lt_blue_up', 'ui/buttons/oval_lt_blue_down',
                         'ui/buttons/oval_lt_blue_up' },
            command = function()
                Close()
                CloseWindow('prelevel_start')
            end,
            Text{ name = 'label', x = 0, y = 0, w = 180, h = 52, flags = kHAlignCenter + kVAlignCenter,
                  font = { face, 22, { 1, 1, 1, 1 } }, label = 'prelevel_start' } },
}()
