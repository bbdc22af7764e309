-- The debug console (cheat builds only): the gameplay screen runs this file
-- into a window of its own on Control+C and moves "console_window" into its
-- modal window. A line typed in and sent with "Run" (or Enter) goes to
-- DoCommand; a line "cheat <code> [argument]" goes to DoCheatGame and its
-- answer is shown. "closeconsole" closes the console.

local face = 'fonts/myriad_pro.mvec'

local function Run()
    local line = GetLabel('console_line')
    local code, argument = string.match(line, '^%s*cheat%s+(%-?%d+)%s*(.-)%s*$')
    if code then
        SetLabel('console_answer', '#' .. DoCheatGame(tonumber(code), argument))
    else
        SetLabel('console_answer', '#')
        DoCommand(line)
    end
    if GetLabel('console_line') ~= nil then
        SetLabel('console_line', '')
    end
end

RWindow{ name = 'console_window', x = 0, y = 540, w = 800, h = 60, bgcolor = { 0, 0, 0, 0.75 },
         TextEdit{ name = 'console_line', x = 10, y = 6, w = 640, h = 24, length = 120,
                   font = { face, 16, { 1, 1, 1, 1 } } },
         Text{ name = 'console_answer', x = 10, y = 32, w = 640, h = 22, font = { face, 14, { 1, 0.9, 0.5, 1 } },
               label = '#' },
         Button{ name = 'console_run', x = 660, y = 4, default = true, command = Run,
                 graphics = { 'ui/buttons/oval_lt_blue_up', 'ui/buttons/oval_lt_blue_down',
                              'ui/buttons/oval_lt_blue_up' } } }()
