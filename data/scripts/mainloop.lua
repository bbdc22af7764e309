-- The game's screen flow, run once by Main; the function it returns is the
-- flow's coroutine. A title screen, then the start screen: the player makes
-- or chooses a profile, switches between full screen and a window, turns
-- the sound off and on, and quits. (The front end of the menus takes the
-- start screen's place once it exists.)
--
-- Every text is a key of the strings file ("#" before a text shows it as
-- it is). Waits pass every 100 ms, so a command that native code queued
-- (the quit verification, the pause dialog) runs soon even when no message
-- comes.

local face = 'fonts/myriad_pro.mvec'
local kBrown = { 0.33, 0.17, 0.07, 1 }
local headingFont = { face, 26, kBrown }
local textFont = { face, 20, kBrown }
local entryFont = { face, 22, { 0.1, 0.07, 0.05, 1 } }
local buttonFont = { face, 20, { 1, 1, 1, 1 } }
local titleFont = { face, 24, { 1, 0.95, 0.85, 1 } }

local kButtonUp = 'ui/buttons/oval_lt_blue_up'
local kButtonDown = 'ui/buttons/oval_lt_blue_down'
local kFrame = 'ui/backgrounds/split9_dialog_small'
local kTitle = 'ui/backgrounds/title'
local kClick = 'audio/sfx/buttonclick.ogg'
local kTheme = 'audio/music/menu_theme.ogg'
local kWait = 100

-- One oval button (180 x 56) with a text key as its label.
local function OvalButton(name, x, y, label, extra)
    local definition = { name = name, x = x, y = y, graphics = { kButtonUp, kButtonDown, kButtonUp },
                         sound = kClick,
                         Text{ name = 'label', x = 0, y = 0, w = 180, h = 52, flags = kHAlignCenter + kVAlignCenter,
                               font = buttonFont, label = label } }
    for key, value in pairs(extra or {}) do
        definition[key] = value
    end
    return Button(definition)
end

-- A dialog frame of the game's nine-slice picture.
local function Panel(name, x, y, w, h, children)
    local definition = { name = name, x = x, y = y, w = w, h = h, x1 = 32, x2 = 32, y1 = 32, y2 = 32,
                         image = kFrame }
    for i, child in ipairs(children) do
        definition[i] = child
    end
    return KSplit9Image(definition)
end

-- The whole screen a shade darker (a still colour: nothing redraws it
-- every frame). An image window without a picture counts as opaque unless
-- its image alpha is below 1, and an opaque window over the whole screen
-- would hide the screens below: image alpha 0.
local function Dim(alpha)
    RWindow{ name = 'dim', x = 0, y = 0, w = 800, h = 600, bgcolor = { 0, 0, 0, alpha }, imagealpha = 0 }()
end

-- Text as a label shown as it is.
local function Literal(text)
    return '#' .. text
end

-- The next button press of the top dialog; nil when none came in time.
local function NextPress()
    local m = WaitForMessage(kWait)
    if m and m.type == kButtonPress then
        return m.name
    end
    return nil
end

-- --- profiles ------------------------------------------------------------------

-- The current player's index (-1 for none). Only names are published to
-- scripts, so the profiles are visited in turn; the last one visited is the
-- current one again.
local function CurrentIndex()
    local name = GetCurrentUserName()
    if name == '' then
        return -1
    end
    for i = 0, GetNumUsers() - 1 do
        SetCurrentUser(i)
        if GetCurrentUserName() == name then
            return i
        end
    end
    return -1
end

-- Every profile's name, in profile order; the current player stays.
local function PlayerNames()
    local current = CurrentIndex()
    local names = {}
    for i = 0, GetNumUsers() - 1 do
        SetCurrentUser(i)
        table.insert(names, GetCurrentUserName())
    end
    SetCurrentUser(current)
    return names
end

local function Trim(text)
    return (string.gsub(text, '^%s*(.-)%s*$', '%1'))
end

-- Asks for a name and makes the profile; true when one was made.
local function NewPlayer()
    local id = PushModal('newplayer')
    Dim(0.35)
    Panel('newplayer_panel', 180, 180, 440, 240, {
        Text{ x = 30, y = 26, w = 380, h = 30, flags = kHAlignCenter, font = textFont, label = 'newplayer_prompt' },
        RWindow{ x = 60, y = 70, w = 320, h = 44, bgcolor = { 1, 1, 1, 1 } },
        TextEdit{ name = 'newplayer_name', x = 72, y = 78, w = 300, h = 30, length = 16, font = entryFont },
        Text{ name = 'newplayer_error', x = 30, y = 118, w = 380, h = 26, flags = kHAlignCenter, font = textFont,
              label = '#' },
        OvalButton('newplayer_ok', 30, 156, 'newplayer_ok', { default = true }),
        OvalButton('newplayer_cancel', 230, 156, 'newplayer_cancel', { cancel = true }),
    })()
    SetFocus('newplayer_name')
    local made = false
    while true do
        local press = NextPress()
        if press == 'newplayer_cancel' then
            break
        elseif press == 'newplayer_ok' then
            local name = Trim(GetLabel('newplayer_name'))
            if name == '' then
                SetLabel('newplayer_error', GetString('newplayer_empty'))
            elseif IsNameInUse(name) then
                SetLabel('newplayer_error', GetString('newplayer_taken'))
            else
                CreateNewUser(name)
                made = true
                break
            end
        end
    end
    PopModal(id)
    return made
end

-- Lets the player pick a profile (the first eight are shown, two to a row).
local function ChoosePlayer()
    local names = PlayerNames()
    if table.getn(names) == 0 then
        NewPlayer()
        return
    end
    local shown = table.getn(names)
    if shown > 8 then
        shown = 8
    end
    local id = PushModal('chooseplayer')
    Dim(0.35)
    local children = {
        Text{ x = 20, y = 26, w = 400, h = 30, flags = kHAlignCenter, font = textFont, label = 'chooseplayer_prompt' },
    }
    for i = 1, shown do
        local column = (i - 1) % 2
        local row = (i - 1 - column) / 2
        table.insert(children, OvalButton('chooseplayer_' .. (i - 1), 30 + column * 200, 64 + row * 62,
                                          Literal(names[i])))
    end
    table.insert(children, OvalButton('chooseplayer_cancel', 130, 64 + 4 * 62, 'chooseplayer_cancel',
                                      { cancel = true }))
    Panel('chooseplayer_panel', 180, 90, 440, 390, children)()
    while true do
        local press = NextPress()
        if press == 'chooseplayer_cancel' then
            break
        elseif press and string.find(press, '^chooseplayer_%d+$') then
            SetCurrentUser(tonumber(string.sub(press, 14)))
            break
        end
    end
    PopModal(id)
end

-- --- screens ---------------------------------------------------------------------

-- The title: the shop front until a click or a key.
local function TitleScreen()
    local id = PushModal('title')
    Bitmap{ name = 'title_background', x = 0, y = 0, image = kTitle }()
    Text{ name = 'title_click', x = 0, y = 548, w = 800, h = 34, flags = kHAlignCenter, font = titleFont,
          label = 'title_click' }()
    FlushMessages()
    while true do
        local m = WaitForMessage(kWait)
        if m and m.type == kPressAnyKey then
            break
        end
    end
    PopModal(id)
end

local function Welcome()
    local name = GetCurrentUserName()
    if name == '' then
        return GetString('start_no_player')
    end
    return GetString('start_welcome', name)
end

-- A level of the story on the gameplay screen, the current one of the
-- current player, until the player leaves it with "Menu".
-- The pause dialog's "Main menu" closes every dialog above the root screen,
-- the shop with it: the level ends then too.
local function Play()
    PushModal('shop')
    local depth = GetWindowDepth()
    ReadFile('scripts/shop.lua')
    LevelSetup()
    ReadyForPrelevel()
    InsideGame(true)
    while GetWindowDepth() >= depth and NextPress() ~= 'shop_menu' do
    end
    InsideGame(false)
    if GetWindowDepth() >= depth then
        PopModal('shop')
    end
    PlayMusic(kTheme, true, true)
end

-- The start screen's dialog: the welcome and the six buttons.
local function BuildStartScreen()
    PushModal('start')
    Bitmap{ name = 'start_background', x = 0, y = 0, image = kTitle }()
    Dim(0.3)
    Panel('start_panel', 230, 50, 340, 516, {
        Text{ name = 'start_welcome', x = 20, y = 28, w = 300, h = 34, flags = kHAlignCenter, font = headingFont,
              label = Literal(Welcome()) },
        OvalButton('start_play', 80, 86, 'start_play'),
        OvalButton('start_new_player', 80, 152, 'start_new_player'),
        OvalButton('start_choose_player', 80, 218, 'start_choose_player'),
        OvalButton('start_fullscreen', 80, 284, 'start_fullscreen'),
        OvalButton('start_sound', 80, 350, 'start_sound'),
        OvalButton('start_quit', 80, 416, 'start_quit'),
    })()
end

-- The start screen: until the player quits (the quit verification ends
-- the program). Closed from a level's pause dialog ("Main menu" closes every
-- dialog above the root screen), it is made again.
local function StartScreen()
    BuildStartScreen()
    local depth = GetWindowDepth()
    while true do
        local press = NextPress()
        if press == 'start_play' then
            -- Without a profile the player makes one first (and then
            -- presses Play again).
            if GetCurrentUserName() == '' then
                NewPlayer()
            else
                Play()
            end
        elseif press == 'start_new_player' then
            NewPlayer()
        elseif press == 'start_choose_player' then
            ChoosePlayer()
        elseif press == 'start_fullscreen' then
            ToggleFullScreen()
        elseif press == 'start_sound' then
            ToggleSoundMute()
        elseif press == 'start_quit' then
            ReadFile('scripts/quitverify.lua')
        end
        if GetWindowDepth() < depth then
            BuildStartScreen()
        end
        SetLabel('start_welcome', Welcome())
    end
end

return function()
    PlayMusic(kTheme, true, true)
    TitleScreen()
    StartScreen()
end
