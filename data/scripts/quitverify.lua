-- The quit verification. The main loop runs this file when the player
-- closes the window (and the start screen's Quit button reads it): outside
-- the dialog it queues the dialog for the screen flow and wakes the flow
-- with a message; the queued command opens the dialog with DoModal, which
-- reads this file again to build it. A confirmation sets the quitting flag
-- (further close requests run nothing) and ends the program; the other
-- answer closes the dialog. One dialog at a time.

local face = 'fonts/myriad_pro.mvec'

if gQuitVerifyBuilding then
    gQuitVerifyBuilding = nil
    local function Answer(name, x, extra)
        local definition = { name = name, x = x, y = 96, close = true, sound = 'audio/sfx/buttonclick.ogg',
                             graphics = { 'ui/buttons/oval_lt_blue_up', 'ui/buttons/oval_lt_blue_down',
                                          'ui/buttons/oval_lt_blue_up' },
                             Text{ name = 'label', x = 0, y = 0, w = 180, h = 52,
                                   flags = kHAlignCenter + kVAlignCenter, font = { face, 20, { 1, 1, 1, 1 } },
                                   label = name } }
        for key, value in pairs(extra) do
            definition[key] = value
        end
        return Button(definition)
    end
    RWindow{ name = 'quitverify_dim', x = 0, y = 0, w = 800, h = 600, bgcolor = { 0, 0, 0, 0.4 }, imagealpha = 0 }()
    KSplit9Image{ name = 'quitverify_panel', x = 190, y = 210, w = 420, h = 180, x1 = 32, x2 = 32, y1 = 32, y2 = 32,
                  image = 'ui/backgrounds/split9_dialog_small',
                  Text{ x = 20, y = 34, w = 380, h = 40, flags = kHAlignCenter + kVAlignCenter,
                        font = { face, 22, { 0.33, 0.17, 0.07, 1 } }, label = 'quitverify_question' },
                  Answer('quitverify_yes', 20, { default = true }),
                  Answer('quitverify_no', 220, { cancel = true }) }()
    return
end

if gQuitVerifyOpen then
    return
end
gQuitVerifyOpen = true
table.insert(gCommandQueue, function()
    gQuitVerifyBuilding = true
    local answer = DoModal('scripts/quitverify.lua')
    gQuitVerifyOpen = nil
    if answer == 'quitverify_yes' then
        SetQuitting(true)
        PostMessage(CreateNamedMessage(kQuitNow, 'quitverify'))
    end
end)
PostMessage(CreateNamedMessage(kGeneric, 'quitverify'))
