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

-- The dialog: the result as its title, the day in numbers (story: the
-- level and its takings against the goal; endless: how long the shop kept
-- open and its takings), the text, and the choices centred below.
local title = GetString(pass)
local summary
if endless then
    summary = GetString('endlevel_endless_summary', args.time or '0:00', GetManagedInt('current_worth', 0))
elseif played then
    summary = GetString('endlevel_summary', played, GetManagedInt('current_level_total', 0), GetGoalScore(played))
else
    summary = ''
end

local choices = {}
if not endless and status > 0 and played and played < kLastLevel then
    table.insert(choices, { 'endlevel_next', function() Again(nil) end })
end
if not endless and played then
    table.insert(choices, { 'endlevel_replay', function() Again(played) end })
end
if endless then
    table.insert(choices, { 'endlevel_replay', function() Again(nil) end })
end

RWindow{ name = 'endlevel_dim', x = 0, y = 0, w = 800, h = 600, bgcolor = { 0, 0, 0, 0.5 }, imagealpha = 0 }()
local panel = {
    name = 'endlevel_panel', x = 180, y = 160, w = 440, h = 280, x1 = 32, x2 = 32, y1 = 32, y2 = 32,
    image = 'ui/backgrounds/split9_dialog_small',
    Text{ name = 'endlevel_title', x = 20, y = 26, w = 400, h = 40, flags = kHAlignCenter + kVAlignCenter,
          font = { face, 30, brown }, label = '#' .. title },
    Text{ name = 'endlevel_summary', x = 20, y = 70, w = 400, h = 26, flags = kHAlignCenter + kVAlignCenter,
          font = { face, 20, brown }, label = '#' .. summary },
    Text{ name = 'endlevel_text', x = 40, y = 104, w = 360, h = 84, flags = kHAlignCenter,
          font = { face, 17, brown }, label = '#' .. GetEndlevelText(status) },
}
-- Buttons are 180 wide with 20 between them, centred in the panel.
local width = #choices * 180 + (#choices - 1) * 20
for i, choice in ipairs(choices) do
    table.insert(panel, Choice(choice[1], (440 - width) / 2 + (i - 1) * 200, choice[2]))
end
KSplit9Image(panel)()
