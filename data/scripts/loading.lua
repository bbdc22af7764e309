-- The loading screen of a level jump (the console's cheat 4 queues
-- DoModal('scripts/loading.lua') after making the chosen level current):
-- a dimmed "Loading" note while the gameplay screen sets that level up,
-- then it closes itself.

local face = 'fonts/myriad_pro.mvec'

RWindow{ name = 'loading_dim', x = 0, y = 0, w = 800, h = 600, bgcolor = { 0, 0, 0, 0.6 }, imagealpha = 0,
         Text{ name = 'loading_text', x = 0, y = 280, w = 800, h = 40, flags = kHAlignCenter + kVAlignCenter,
               font = { face, 28, { 1, 1, 1, 1 } }, label = 'loading_level' } }()
LevelSetup()
ReadyForPrelevel()
CloseWindow()
