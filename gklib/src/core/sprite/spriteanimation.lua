-- The sprite animation library. It runs first in the Lua state of every
-- animated sprite, under the chunk name "ganimationscript"; an animation's
-- script then builds its functions (usually DoAnim) out of the calls below.
--
-- The sprite publishes these natives in the same state: SetCurrentFrame,
-- WaitLuaNextFrame, Die, Pause, IsPlaying, Load, GetScript, SetAlpha,
-- SetLayer, RemoveSprite and Random. Only the base and table libraries are
-- used. Frame numbers given to frames and loop count from 1.

-- How long each frame shown by frames() stays, in milliseconds.
local frameDelay = 16

alpha = 1
alphadelta = 0
alphacount = 0

-- Sets the frame delay; does not wait.
function delay(ms)
    frameDelay = ms
end

-- Waits ms milliseconds; without ms until the next pass of the task list,
-- never indefinitely (the wait is always given its one argument).
function pause(ms)
    WaitLuaNextFrame(tonumber(ms) or 0)
end

-- Waits one frame delay.
function showFrame()
    WaitLuaNextFrame(frameDelay)
end

-- The next n frames shown by frames() take the alpha linearly to 0.
function fadeout(n)
    alphadelta = -alpha / n
    alphacount = n
end

-- The next n frames shown by frames() take the alpha linearly to 1.
function fadein(n)
    alphadelta = (1 - alpha) / n
    alphacount = n
end

function setAlpha(a)
    alpha = a
    SetAlpha(a)
end

-- Shows each frame of the list for one frame delay.
function frames(list)
    count = table.getn(list)
    for i = 1, count do
        frame = list[i]
        if alphacount ~= 0 then
            alpha = alpha + alphadelta
            SetAlpha(alpha)
            alphacount = alphacount - 1
            if alphacount == 0 then
                alphadelta = 0
            end
        end
        SetCurrentFrame(frame - 1)
        WaitLuaNextFrame(frameDelay)
    end
end

function loop(times, list)
    for i = 1, times do
        frames(list)
    end
end

-- Loads another animation into the sprite and plays one of its functions
-- inside the current coroutine: { "name", image = ..., mask = ..., anim = ... }.
function run(t)
    local animation = t[1]
    local image = t.image or ""
    local mask = t.mask or ""
    local name = t.anim or "DoAnim"
    if Load(animation, image, mask) then
        local body = loadstring(GetScript() .. "; " .. name .. "()")
        if body then
            body()
        end
    end
end

function die()
    Die()
end

-- Stops the coroutines of the sprite and of all its animated descendants.
function halt()
    Pause(true, -1)
end

function isPlaying(depth)
    return IsPlaying(depth or -1)
end

function endReferences()
end

function stop(depth)
    Pause(true, depth or -1)
end

function random(min, max)
    return Random(min, max)
end
