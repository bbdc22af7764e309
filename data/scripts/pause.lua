-- The pause dialog, opened by the main loop with DoModal when a level loses
-- the foreground or the player presses Escape during it. The game's sounds
-- pause while it is open. "Resume" goes back into the level; "Main menu"
-- leaves it (every dialog above the root screen closes).

local face = 'fonts/myriad_pro.mvec'

local function Choice(name, y, command, extra)
    local definition = { name = name, x = 80, y = y, sound = 'audio/sfx/buttonclick.ogg', command = command,
                         graphics = { 'ui/buttons/oval_lt_blue_up', 'ui/buttons/oval_lt_blue_down',
                                      'ui/buttons/oval_lt_blue_up' },
                         Text{ name = 'label', x = 0, y = 0, w = 180, h = 52, flags = kHAlignCenter + kVAlignCenter,
                               font = { face, 20, { 1, 1, 1, 1 } }, label = name } }
    for key, value in pairs(extra) do
        definition[key] = value
    end
    return Button(definition)
end

PauseSounds(true, -1)
RWindow{ name = 'pause_dim', x = 0, y = 0, w = 800, h = 600, bgcolor = { 0, 0, 0, 0.5 }, imagealpha = 0 }()
KSplit9Image{ name = 'pause_panel', x = 230, y = 170, w = 340, h = 260, x1 = 32, x2 = 32, y1 = 32, y2 = 32,
              image = 'ui/backgrounds/split9_dialog_small',
              Text{ x = 20, y = 28, w = 300, h = 40, flags = kHAlignCenter + kVAlignCenter,
                    font = { face, 28, { 0.33, 0.17, 0.07, 1 } }, label = 'pause_title' },
              Choice('pause_resume', 90, function()
                  PauseSounds(false, -1)
                  InsideGame(true)
                  CloseWindow('pause_resume')
              end, { default = true, cancel = true }),
              Choice('pause_menu', 160, function()
                  PauseSounds(false, -1)
                  QuitToMainMenu()
              end, {}) }()
