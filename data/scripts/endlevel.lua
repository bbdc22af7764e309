-- The end-of-level dialog, queued by the gameplay screen when a level ends:
-- DisplayDialog { 'scripts/endlevel.lua', level_pass = <key>, ... }. The
-- table (gDialogTable) holds level_pass (the title's text key:
-- endlevel_fail, endlevel_pass, endlevel_master or endlevel_endless),
-- level_num (story: the level just played), time (endless: the clock's
-- text) and level_status (story: 0 failed, 1 passed, 2 mastered; endless
-- 0). The body text comes from GetEndlevelText. "Next" plays the level the
-- end made current (not after the last level), "Replay" plays the same
-- level again; both set the screen up anew. The world map is not part of
-- the game yet.

local face = 'fonts/myriad_pro.mvec'
local brown = { 0.33, 0.17, 0.07, 1 }
local kLastLevel = 60

local args = gDialogTable or {}
local pass = args.level_pass or 'endlevel_fail'
local status = tonumber(args.level_status) or 0
local played = tonumber(args.level_num)
local endless = pass == 'endlevel_endless'

-- The result in the log, for whoever watches the game run.
DebugOut('endlevel: ' .. pass)

local function Again(level)
    CloseWindow(level)
    if level then
        SetCurrentLevel(level)
    end
    LevelSetup()
    ReadyForPrelevel()
end

local function Choice(name, x, command)
    return Button{ name = name, x = x, y = 196, sound = 'audio/sfx/buttonclick.ogg', command = command,
                   graphics = { 'ui/buttons/oval_lt_blue_up', 'ui/buttons/oval_lt_blue_down',
                                'ui/buttons/oval_lt_blue_up' },
                   Text{ name = 'label', x = 0, y = 0, w = 180, h = 52, flags = kHAlignCenter + kVAlignCenter,
                         font = { face, 20, { 1, 1, 1, 1 } }, label = name } }
end

local headline = GetString(pass)
if endless then
    headline = headline .. '  ' .. (args.time or '')
end

local buttons = {}
if not endless and status > 0 and played and played < kLastLevel then
    table.insert(buttons, Choice('endlevel_next', 30, function() Again(nil) end))
end
if not endless and played then
    table.insert(buttons, Choice('endlevel_replay', 230, function() Again(played) end))
end
if endless then
    table.insert(buttons, Choice('endlevel_replay', 130, function() Again(nil) end))
end

RWindow{ name = 'endlevel_dim', x = 0, y = 0, w = 800, h = 600, bgcolor = { 0, 0, 0, 0.5 }, imagealpha = 0 }()
local panel = {
    name = 'endlevel_panel', x = 180, y = 160, w = 440, h = 280, x1 = 32, x2 = 32, y1 = 32, y2 = 32,
    image = 'ui/backgrounds/split9_dialog_small',
    Text{ name = 'endlevel_title', x = 20, y = 28, w = 400, h = 40, flags = kHAlignCenter + kVAlignCenter,
          font = { face, 28, brown }, label = '#' .. headline },
    Text{ name = 'endlevel_text', x = 30, y = 80, w = 380, h = 100, flags = kHAlignCenter,
          font = { face, 18, brown }, label = '#' .. GetEndlevelText(status) },
}
for _, button in ipairs(buttons) do
    table.insert(panel, button)
end
KSplit9Image(panel)()
