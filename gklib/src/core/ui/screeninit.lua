-- The built-in window library. The window script host runs it in the window
-- Lua state once, right after publishing its native window functions, under
-- the chunk name "gScreenInit". Every screen script of the game is written
-- against what it defines: the constants of the window system, windows
-- described as nested tables, the screen flow's message loop with its two
-- queues, modal dialogs that return a value, the splash screen and thin
-- wrappers over native functions. Game scripts may replace any function
-- (Creating and CustomCreator are empty hooks for that).
--
-- Natives it relies on (published by the host): GenericCreate, PostCreate,
-- PopWindow, SetWindowName, DoSelectLayer, DoFitToChildren, PushModal,
-- DoPopModal, ClearModalChildren, GetWindowDepth, HandleGetMessage,
-- CreateCloseMessage, PostMessage, GetTimer, UpdateWindow, StartMovie,
-- IsMoviePlaying, StopMovie, ImageLoaded, _GetString, _SetBitmap,
-- RealSetFocus, _RegisterHotkey, _GetWindowStackDepth, _RestoreWindowStack,
-- _FlowTraceback; and _SetState of the game-state store.

-- Module search path of this state (require).
LUA_PATH = "?;../?;../../?"

-- Alignment bits of window styles.
kHAlignLeft = 0
kHAlignCenter = 1
kHAlignRight = 2
kVAlignTop = 0
kVAlignCenter = 4
kVAlignBottom = 8

-- Button kinds.
kPush = 0
kToggle = 1
kRadio = 2

-- The layer number that selects every layer of a layered window.
kAllLayers = -1

-- Position and size codes: centred, and the far edge.
kCenter = 80000
kMax = 160000

-- A constant for scripts; no framework code reads it.
kDefault = 128

kPushButtonAlignment = kHAlignCenter + kVAlignCenter
kRadioButtonAlignment = kHAlignLeft + kVAlignCenter
kToggleButtonAlignment = kHAlignCenter + kVAlignCenter

-- Message types (the numbers the framework's messages carry).
kGeneric = 0
kCloseWindow = 1
kDefaultAction = 2
kButtonPress = 3
kPressAnyKey = 4
kQuitNow = 5
kModalClosed = 6
kTextEditChanged = 7
kCommandOnly = 8
kSliderValChanged = 9
kSliderMouseUp = 10
kSliderPageUp = 11
kSliderPageDown = 12
kUserMessageBase = 1000

-- Key names for GetConfig and SetState.
kCmdLine = "cmdline"
kLevel = "level"
kSubLevel = "sublevel"
kPause = "pause"
kMute = "mute"
kScore = "score"
kGameMode = "gamemode"
kGameOver = "gameover"
kMaxLevel = "maxlevel"
kCheatMode = "cheatmode"
kComputerId = "computerid"
kInstallKey = "installkey"
kGameName = "gamename"
kGameVersion = "version"
kEncryptionKey = "encryptionkey"
kHiscoreLocalOnly = "hiscorelocal"
kHiscoreAnonymous = "hiscoreanon"

-- The result of the current modal dialog (ModalReturn).
gReturnValue = nil
-- Free for scripts.
idtable = {}
-- A stack of windows kept by Push and Pop; the front entry is the top.
gParent = {}
-- The style every style lookup consults last.
gCurrentDefaultStyle = {}
-- Free for scripts.
gCurID = 100
-- 1 when the next window created begins a radio group.
gBeginGroup = 0
-- Ids of modal windows whose kModalClosed arrived while another was awaited.
gClosedWindows = {}
-- Commands and messages queued by the host while Lua code ran, newest last.
gCommandQueue = {}
gMessageQueue = {}
-- The argument table of the running DisplayDialog.
gDialogTable = {}

-- --- protected calls -------------------------------------------------------

-- The values as a table with their count in n (nils included).
function _Pack(...)
    return { n = select("#", ...), ... }
end

-- Calls f with the arguments like pcall, except that f may wait inside: a
-- yield of f passes on to whoever resumes the caller, and what that hands
-- back goes on to f. Returns true and f's results, or false, the error
-- value and the traceback of where it was raised.
--
-- _GuardedParent lists the thread that runs each guarded coroutine (weak
-- keys): native code that resumes a waiting thread it took note of resumes
-- the outermost one of that chain instead.
_GuardedParent = setmetatable({}, { __mode = "k" })

function GuardedCall(f, ...)
    if coroutine.running() == nil then
        -- Outside every coroutine nothing can wait: a plain protected call.
        local arguments = _Pack(...)
        local r = _Pack(xpcall(function()
            return f(unpack(arguments, 1, arguments.n))
        end, function(e)
            return { e, _FlowTraceback() }
        end))
        if r[1] then
            return unpack(r, 1, r.n)
        end
        return false, r[2][1], r[2][2]
    end
    local co = coroutine.create(f)
    _GuardedParent[co] = coroutine.running()
    local r = _Pack(coroutine.resume(co, ...))
    while true do
        if not r[1] then
            return false, r[2], _FlowTraceback(co)
        end
        if coroutine.status(co) == "dead" then
            return unpack(r, 1, r.n)
        end
        r = _Pack(coroutine.resume(co, coroutine.yield(unpack(r, 2, r.n))))
    end
end

-- Runs a command (a button's, or a statement native code runs in the
-- flow) so that its error cannot end the screen flow: the error goes to
-- _ALERT with its traceback, the window stack is given back what the
-- command left on it, and the result is nil.
function RunCommand(command)
    local depth = _GetWindowStackDepth()
    local r = _Pack(GuardedCall(command))
    if r[1] then
        return unpack(r, 2, r.n)
    end
    _RestoreWindowStack(depth)
    _ALERT(tostring(r[2]) .. "\n" .. tostring(r[3]))
    return nil
end

-- --- building windows --------------------------------------------------------

-- Hooks for scripts: called by every window-type function, and free.
function Creating(typename, definition)
end

function CustomCreator(argument)
end

-- Creates the window a definition describes (it becomes the current
-- window), its children in order, and makes its parent current again.
-- A child entry that fails gives the window stack back as it was before the
-- definition, so the next window is not made inside the half-built one; the
-- error then goes on.
function DoWindow(definition)
    definition.beginGroup = gBeginGroup
    gBeginGroup = 0
    local depth = _GetWindowStackDepth()
    GenericCreate(definition)
    local ok, err = GuardedCall(MakeDialog, definition)
    if not ok then
        _RestoreWindowStack(depth)
        error(err, 0)
    end
    PopWindow()
end

function DoDialogCommand(index, entry)
    entry()
end

-- Runs the child entries of a list in order. A style an entry sets lasts
-- until the end of the list that holds it.
function MakeDialog(list)
    local saved = gCurrentDefaultStyle
    if list.name ~= nil and list.name ~= "" then
        SetWindowName(list.name)
    end
    table.foreachi(list, DoDialogCommand)
    typename = list.typename
    gCurrentDefaultStyle = saved
    if typename then
        PostCreate(list, typename)
    end
end

function SetDefaultStyle(style)
    gCurrentDefaultStyle = style
end

function SetStyle(style)
    return function()
        SetDefaultStyle(style)
    end
end

function AppendStyle(style)
    return function()
        style.parent = gCurrentDefaultStyle
        SetDefaultStyle(style)
    end
end

function SetBeginGroup(unused)
    gBeginGroup = 1
end

function BeginGroup()
    return function()
        SetBeginGroup()
    end
end

function SelectLayer(layer)
    return function()
        DoSelectLayer(layer)
    end
end

function Group(list)
    return function()
        MakeDialog(list)
    end
end

function FitToChildren()
    return function()
        DoFitToChildren()
    end
end

function SetDefault(unused)
    return function()
    end
end

-- A style value: the table's own entry when it is neither nil nor false;
-- from the top level then the default style and its parents.
function GetTag(t, tag, traversing)
    local value = t[tag]
    if value ~= nil and value ~= false then
        return value
    end
    if traversing == nil then
        return GetTag(gCurrentDefaultStyle, tag, true)
    end
    if t.parent then
        return GetTag(t.parent, tag, true)
    end
    return nil
end

function Push(window)
    table.insert(gParent, 1, window)
end

function Pop()
    table.remove(gParent, 1)
end

-- n positions spread evenly across the width of the window created last.
function DistributeX(n)
    divisor = n + 1
    d = {}
    for i = 1, n do
        d[i] = i / divisor * gDialogWidth
    end
    return d
end

function DistributeY(n)
    local positions = {}
    for i = 1, n do
        positions[i] = i / (n + 1) * gDialogHeight
    end
    return positions
end

-- A colour table from 0-255 components; alpha 1 when none is given.
function Color(r, g, b, a)
    local alpha = 1
    if a then
        alpha = a / 255
    end
    return { r / 255, g / 255, b / 255, alpha }
end

function FColor(r, g, b, a)
    if not a then
        a = 1
    end
    return r, g, b, a
end

-- --- modal dialogs -------------------------------------------------------------

function ModalReturn(value)
    gReturnValue = value
end

-- Opens the dialog a script file builds and waits until it closes; returns
-- what it handed to ModalReturn (or CloseWindow).
function DoModal(file)
    local id = PushModal(file)
    ReadFile(file)
    DoFitToChildren()
    WaitForCloseMessage(id)
    local result = gReturnValue
    gReturnValue = nil
    return result
end

-- DoModal for a table whose entry 1 is the script file; the script reads the
-- rest of the table from gDialogTable.
function DisplayDialog(arguments)
    local file = arguments[1]
    if file == nil or file == false or file == "" then
        DebugOut("DisplayDialog called with empty script; aborting")
        return
    end
    local id = PushModal(file)
    gDialogTable = arguments
    ReadFile(file)
    WaitForCloseMessage(id)
    local result = gReturnValue
    gReturnValue = nil
    return result
end

-- Runs a screen until the modal stack shrinks below it.
function DoMainWindow(file)
    PushModal(file)
    local depth = GetWindowDepth()
    ReadFile(file)
    DoFitToChildren()
    repeat
        local m = WaitForMessage()
        if m then
            gLastMessage = m
        end
    until GetWindowDepth() < depth
end

-- The top modal window is reused for another screen.
function SwapToModal(file)
    ClearModalChildren()
    ReadFile(file)
    DoFitToChildren()
end

-- Waits for the kModalClosed of the modal window with that id. One that
-- closes while another is awaited is remembered in gClosedWindows, so its
-- own wait ends as soon as it is checked.
function WaitForCloseMessage(id)
    while true do
        local m = WaitForMessage()
        if m then
            gLastMessage = m
            if m.type == kModalClosed then
                if m.name == id then
                    return
                end
                gClosedWindows[m.name] = true
            end
        end
        if gClosedWindows[id] then
            gClosedWindows[id] = nil
            return
        end
    end
end

-- Closes the modal window of the current window; a value given becomes the
-- dialog's result.
function CloseWindow(value)
    PostMessage(CreateCloseMessage())
    if value ~= nil and value ~= false then
        ModalReturn(value)
    end
end

function PopModal(nameOrId)
    DoPopModal(nameOrId)
end

function ReadFile(file)
    return dofile("assets/" .. file)
end

-- --- messages --------------------------------------------------------------------

-- The next message, or nil when the delay passed. Queued messages come
-- first, newest first, unless leaveQueue is set; a command that arrives runs
-- here, else one queued command (newest first).
function WaitForMessage(delay, leaveQueue)
    local n = table.getn(gMessageQueue)
    if not leaveQueue and n > 0 then
        message = gMessageQueue[n]
        table.remove(gMessageQueue)
        return message
    end
    local m, command = HandleGetMessage(delay)
    if command then
        gYieldResult = RunCommand(command)
    else
        local c = table.getn(gCommandQueue)
        if c > 0 then
            local queued = gCommandQueue[c]
            table.remove(gCommandQueue)
            gYieldResult = RunCommand(queued)
        end
    end
    return m
end

-- Drops every message until none arrives within a millisecond, then both
-- queues. Commands that come with a message are dropped with it; a
-- statement native code hands to the flow meanwhile (a command without a
-- message) runs, and the flushing goes on.
function FlushMessages()
    while true do
        local m, command = HandleGetMessage(1)
        if command and not m then
            RunCommand(command)
        elseif not m then
            break
        end
    end
    gCommandQueue = {}
    gMessageQueue = {}
end

-- Waits `time` ms (ended early by a key when waitKey is set); other
-- messages received meanwhile are queued for later.
function Pause(time, waitKey)
    local finish = GetTimer() + time
    while GetTimer() < finish do
        local m = WaitForMessage(finish - GetTimer(), true)
        if m then
            if waitKey and m.type == kPressAnyKey then
                return
            end
            table.insert(gMessageQueue, m)
        end
    end
end

function Yield()
    return coroutine.yield()
end

-- --- splash screen ---------------------------------------------------------------

-- Plays a movie, or shows an image for `time` ms, in a modal window of its
-- own, until it ends, is closed or (unless the style says disableAbort) a
-- key is pressed.
function DisplaySplash(movie, image, time)
    local id = PushModal("DisplaySplash")
    local translate = GetTag({}, "translate") or false
    local allowInput = GetTag({}, "allowInput") or false
    local disableAbort = GetTag({}, "disableAbort") or false
    inMovie = StartMovie(movie, translate, allowInput)
    local finish = GetTimer() + time
    if not inMovie then
        local overlay = GetTag({}, "splashoverlay") or Group({})
        if not image then
            -- Nothing to show: the splash's own modal window goes too.
            PopModal(id)
            return
        end
        MakeDialog({ Bitmap({ name = "splashimage", image = image, overlay }) })
        UpdateWindow()
        Pause(50)
        UpdateWindow()
        Pause(50)
    end
    if inMovie or ImageLoaded("splashimage") then
        while true do
            local m = WaitForMessage(1)
            if not inMovie and GetTimer() > finish then
                break
            end
            if m then
                if m.type == kCloseWindow then
                    break
                end
                if m.type == kModalClosed then
                    if m.name == id then
                        break
                    end
                    gClosedWindows[m.name] = true
                end
                if not disableAbort and m.type == kPressAnyKey then
                    break
                end
            end
            if inMovie and not IsMoviePlaying() then
                break
            end
        end
    end
    if inMovie then
        StopMovie()
    end
    PopModal(id)
end

-- --- wrappers --------------------------------------------------------------------

function GetString(id, p1, p2, p3, p4, p5)
    return _GetString(id, p1 or "", p2 or "", p3 or "", p4 or "", p5 or "")
end

function SetBitmap(name, image, scale)
    if scale == nil then
        scale = 1
    end
    _SetBitmap(name, image, scale)
end

function SetFocus(name)
    RealSetFocus(name)
end

function RegisterHotkey(hotkey, buttonName)
    if hotkey and buttonName then
        _RegisterHotkey(hotkey, buttonName)
    end
end

function SetState(key, value)
    if value == true then
        value = 1
    elseif value == false then
        value = 0
    end
    _SetState(tostring(key), tostring(value))
end
