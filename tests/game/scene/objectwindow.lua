-- A sprite window over the whole screen and the scene objects it shows,
-- defined as Lua tables: a nine-slice panel with a title, a shelf with a
-- price label, and a button. The object test's own binding,
-- AddSceneObjects(window name, definitions), builds them into the window;
-- every entry's "kind" says which class loads it.
VSpriteWindow{ name = 'scene', x = 0, y = 0, w = 800, h = 600, bgcolor = { 0.16, 0.12, 0.20, 1 } }()

local font = 'fonts/myriad_pro.mvec'

gSceneObjects = {
    panel = {
        kind = 'tiled',
        x = 40, y = 40, w = 360, h = 220,
        x1 = 12, x2 = 12, y1 = 12, y2 = 12,
        assets = { anim = false, background = { { file = 'scene/frame.png' } } },
        text = {
            title = {
                label = '#Chocolate shop', x = 0, y = 20, w = 360, h = 40, flags = 1,
                font = { font, 30, { 0.30, 0.18, 0.10, 1 } },
                shadow = { 2, 2, { 0, 0, 0, 0.35 } },
            },
            note = {
                label = '#Truffles, bars and novelties', x = 0, y = 100, w = 360, h = 60,
                margin = { 24, 4, 24, 4 }, flags = 5, italic = true,
                font = { font, 22, { 0.36, 0.25, 0.20, 1 } },
            },
        },
    },
    shelf = {
        kind = 'object',
        x = 600, y = 150, price = 12,
        assets = { anim = false, shelf = { { file = 'scene/shelf.png', regX = 60, regY = 40 } } },
        text = {
            price = {
                label = '#12', x = -60, y = -40, w = 120, h = 80, flags = 5,
                font = { font, 36, { 1, 1, 1, 1 } }, outline = { { 0.2, 0.1, 0.05, 1 }, 2 },
            },
        },
    },
    buy = {
        kind = 'button',
        name = 'buy', x = 220, y = 420,
        label = '#Buy', font = { font, 26, { 1, 1, 1, 1 } },
        assets = {
            anim = false,
            look = {
                { file = 'scene/button.png', regX = 70, regY = 24 },
                { state = 'over', file = 'scene/button_over.png', regX = 70, regY = 24 },
            },
        },
    },
}

AddSceneObjects('scene', gSceneObjects)
