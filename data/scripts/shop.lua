-- The gameplay screen, built in the modal window the caller pushed: the
-- floating texts' layer ("text_window", which the screen puts just in front
-- of itself), then the screen with its location styles and the in-level
-- display across the top. The caller runs LevelSetup() afterwards.

local face = 'fonts/myriad_pro.mvec'
local cream = { 0.96, 0.91, 0.78, 1 }
local gold = { 0.88, 0.75, 0.31, 1 }
-- The posse: customers who visit every location.
local _, _, posse = dofile('scripts/customers.lua')

-- The texts of the display, left-aligned in their box unless told.
local function Label(name, x, y, w, size, colour, flags)
    return Text{ name = name, x = x, y = y, w = w, h = size + 8, flags = flags or kVAlignCenter,
                 font = { face, size, colour }, label = '#' }
end

RActiveTextLayer{ name = 'text_window', x = 0, y = 0, w = 800, h = 600 }()

ShopWindow{
    name = 'shop', x = 0, y = 0, w = 800, h = 600,
    -- Each location's shop: its scenery, music, stations and customers.
    location_grytviken = ReadFile('locations/grytviken/style.lua'),
    location_gaberoun = ReadFile('locations/gaberoun/style.lua'),
    location_iquitos = ReadFile('locations/iquitos/style.lua'),
    location_krakatoa = ReadFile('locations/krakatoa/style.lua'),
    location_namche = ReadFile('locations/namche/style.lua'),
    location_kamchatka = ReadFile('locations/kamchatka/style.lua'),
    tutorials = {},
    posse = posse,

    VShopHud{
        name = 'shop_hud', x = 0, y = 0, w = 800, h = 64,
        Bitmap{ name = 'hud_bar', x = 0, y = 0, image = 'shop/hud/bar' },
        RTimer{ name = 'game_timer', x = 12, y = 14, w = 110, h = 32, flags = kHAlignCenter + kVAlignCenter,
                font = { face, 26, cream }, isincrementing = false },
        Label('level_name', 136, 18, 150, 20, cream),
        Bitmap{ name = 'dial_face', x = 300, y = 4, image = 'shop/hud/dial' },
        KDial{ name = 'dialPower', x = 300, y = 4, w = 56, h = 56, center_x = 28, center_y = 30,
               needle = 'shop/hud/needle', needle_regx = 4, needle_regy = 4,
               minrot = -3.1415927, maxrot = 0 },
        BLayeredWindow{
            name = 'progress_gauge', x = 366, y = 18, w = 96, h = 26,
            SelectLayer(0),
            Label('gauge_goal', 0, 0, 96, 18, cream, kHAlignCenter + kVAlignCenter),
            SelectLayer(1),
            Label('gauge_mastery', 0, 0, 96, 18, gold, kHAlignCenter + kVAlignCenter),
            SelectLayer(2),
            Label('gauge_endless', 0, 0, 96, 18, cream, kHAlignCenter + kVAlignCenter),
        },
        Label('goal_label', 480, 16, 70, 16, cream),
        Label('goal_score', 540, 16, 90, 20, cream),
        RWindow{ name = 'extension', x = 640, y = 16, w = 60, h = 28,
                 Label('anger_score', 0, 0, 60, 20, cream) },
        Label('mastery_label', 640, 16, 60, 16, gold),
        Label('mastery_score', 700, 16, 84, 20, gold),
    },
    -- Back to the start screen.
    Button{ name = 'shop_menu', x = 610, y = 536, sound = 'audio/sfx/buttonclick.ogg',
            graphics = { 'ui/buttons/oval_lt_blue_up', 'ui/buttons/oval_lt_blue_down',
                         'ui/buttons/oval_lt_blue_up' },
            Text{ name = 'label', x = 0, y = 0, w = 180, h = 52, flags = kHAlignCenter + kVAlignCenter,
                  font = { face, 20, { 1, 1, 1, 1 } }, label = 'shop_menu' } },
}()
SetLabel('goal_label', GetString('shop_goal'))
SetLabel('mastery_label', GetString('shop_mastery'))
SetLabel('gauge_goal', GetString('shop_gauge_goal'))
SetLabel('gauge_mastery', GetString('shop_gauge_mastery'))
SetLabel('gauge_endless', GetString('shop_gauge_endless'))
