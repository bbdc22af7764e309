-- The kit gallery: every window type of the game's UI kit on one 800 x 600
-- screen, run as a dialog by the gallery test. Its pictures are painted by
-- the test into "gallery/"; the kit's face draws the texts.

local face = 'fonts/myriad_pro.mvec'
local captionFont = { face, 13, { 0.62, 0.70, 0.82, 1 } }
local lightFont = { face, 16, { 0.96, 0.97, 1, 1 } }
local darkFont = { face, 15, { 0.12, 0.10, 0.16, 1 } }
local bigFont = { face, 26, { 1, 0.86, 0.45, 1 } }

local function Caption(x, y, text)
    Text{ x = x, y = y, w = 200, h = 16, font = captionFont, label = text }()
end

-- The game root: the screen's background.
RGame{ name = 'gallery', x = 0, y = 0, w = 800, h = 600, bgcolor = { 0.11, 0.13, 0.18, 1 } }()

-- Gauges -------------------------------------------------------------------
Caption(20, 8, 'KBar')
KBar{ name = 'bar', x = 20, y = 40, w = 200, h = 24,
      basepos_x = 0, basepos_y = 0, startpos_x = 0, startpos_y = 24, endpos_x = 200, endpos_y = 24,
      bar = 'gallery/bar.png', overlay = 'gallery/barframe.png', startpos = 0.62 }()
Caption(20, 72, 'RCursor')
RCursor{ name = 'cursor', x = 20, y = 92, w = 10, h = 10,
         background = 'gallery/track.png', cursor = 'gallery/knob.png' }()
Caption(250, 8, 'KDial')
KDial{ name = 'dial', x = 240, y = 26, w = 100, h = 100, center_x = 50, center_y = 50,
       needle_regx = 4, needle_regy = 40, needle = 'gallery/needle.png', overlay = 'gallery/dialface.png',
       minrot = -2.35619, maxrot = 2.35619, startpos = 0.3 }()
Caption(370, 8, 'KSweepDial')
KSweepDial{ name = 'sweep', x = 360, y = 26, w = 100, h = 100, center_x = 50, center_y = 50,
            needle_regx = 4, needle_regy = 40, needle = 'gallery/needle.png', overlay = 'gallery/dialface.png',
            sweep = 'gallery/sweep.png', numsegments = 64 }()
Caption(490, 8, 'VTintWindow')
Bitmap{ x = 480, y = 26, image = 'gallery/stripes.png' }()
VTintWindow{ name = 'tint', x = 480, y = 26, w = 120, h = 100, color = { 0.05, 0.05, 0.2, 0.55 } }()
Caption(620, 8, 'RAlert')
RAlert{ name = 'alert', x = 620, y = 26, w = 160, h = 100, bgcolor = { 0.55, 0.18, 0.22, 1 },
        usedelay = false, allowclick = false,
        Text{ x = 0, y = 0, w = 160, h = 100, flags = 5, font = lightFont, label = 'Alert!' } }()

-- Nine-slice frames -------------------------------------------------------------
Caption(20, 140, 'KSplit9Image')
KSplit9Image{ name = 'panel', x = 20, y = 158, w = 220, h = 96, x1 = 16, x2 = 16, y1 = 16, y2 = 16,
              image = 'gallery/panel.png',
              Text{ x = 16, y = 16, w = 188, h = 64, flags = 5, font = lightFont, label = 'A stretched panel' } }()
Caption(260, 140, 'RSplit9Expander')
RSplit9Expander{ name = 'expander', x = 260, y = 158, x2 = 16, y2 = 16, image = 'gallery/panel.png',
                 x1 = 16, y1 = 16,
                 Text{ x = 16, y = 16, w = 150, h = 40, flags = 4, font = lightFont, label = 'Wraps its child' },
                 Bitmap{ x = 170, y = 18, image = 'gallery/chip.png' } }()
Caption(500, 140, 'RSplit9Text')
RSplit9Text{ name = 'bubble', x = 500, y = 164, w = 280, h = 80, x1 = 12, x2 = 12, y1 = 12, y2 = 12,
             padding = 4, image = 'gallery/bubble.png', font = darkFont, label = 'A label in a bubble' }()

-- Kit texts ------------------------------------------------------------------------
Caption(20, 272, 'RTimer')
RTimer{ name = 'timer', x = 20, y = 290, w = 90, h = 34, font = bigFont,
        isincrementing = false, starttime = 90000 }()
Caption(120, 272, 'RScorer')
RScorer{ name = 'scorer', x = 120, y = 290, w = 120, h = 34, font = bigFont }()
Caption(260, 272, 'RShrinkText')
RWindow{ x = 260, y = 290, w = 200, h = 34, bgcolor = { 0.2, 0.24, 0.32, 1 } }()
RShrinkText{ name = 'shrink', x = 260, y = 290, w = 200, h = 34, flags = 5,
             font = { face, 28, { 1, 1, 1, 1 } }, label = 'This sentence shrinks to fit its box' }()
Caption(480, 272, 'RJustified')
RJustified{ name = 'justified', x = 480, y = 290, w = 300, h = 60, bgcolor = { 0.93, 0.90, 0.84, 1 } }()

-- Kit controls ---------------------------------------------------------------------
Caption(20, 362, 'RDisableButton')
RDisableButton{ name = 'ok', x = 20, y = 380,
                graphics = { 'gallery/btn_up.png', 'gallery/btn_down.png', 'gallery/btn_over.png', 'gallery/btn_off.png' },
                command = function() end,
                Text{ name = 'label', w = 100, h = 32, flags = 5, font = lightFont, label = 'OK' } }()
RDisableButton{ name = 'off', x = 130, y = 380, disabled = true,
                graphics = { 'gallery/btn_up.png', 'gallery/btn_down.png', 'gallery/btn_over.png', 'gallery/btn_off.png' },
                Text{ name = 'label', w = 100, h = 32, flags = 5, font = lightFont, label = 'Disabled' } }()
Caption(250, 362, 'RTextEditDisable')
RWindow{ x = 250, y = 380, w = 160, h = 32, bgcolor = { 0.93, 0.94, 0.97, 1 } }()
RTextEditDisable{ name = 'entry', x = 256, y = 384, w = 150, h = 26, font = darkFont, label = 'Ann', disable = 'ok' }()
Caption(430, 362, 'RParentButton')
RParentButton{ name = 'parent', x = 430, y = 378, graphics = { 'gallery/parent.png' },
               Text{ x = 8, y = 0, w = 90, h = 44, flags = 4, font = lightFont, label = 'Parent' },
               Button{ name = 'child', x = 100, y = 10, graphics = { 'gallery/child.png' } } }()
Caption(620, 430, 'RButtonedSlider')
RButtonedSlider{ name = 'bslider', x = 740, y = 452, w = 20, h = 120,
                 railtop = 'gallery/railcap.png', railmid = 'gallery/rail.png', railbot = 'gallery/railcap.png',
                 sliderimage = 'gallery/thumb.png',
                 Button{ name = 'up', x = 0, y = 0, graphics = { 'gallery/arrow.png' } } }()

-- Scrolling, XML screens, gliding and floating ----------------------------------------
Caption(20, 430, 'RScrollable')
RScrollable{ name = 'scroll', x = 20, y = 448, w = 180, h = 140, tick = 30,
             Bitmap{ x = 0, y = 0, image = 'gallery/bands.png' },
             Slider{ name = 'scrollbar', x = 164, y = 0, w = 16, h = 140,
                     railtop = 'gallery/railcap.png', railmid = 'gallery/rail.png', railbot = 'gallery/railcap.png',
                     sliderimage = 'gallery/thumb.png' } }()
Caption(220, 430, 'RAdapt + RSpriteLayer')
RAdapt{ name = 'adapt', x = 220, y = 448, w = 260, h = 140, xmlfile = 'gallery/gallery.xml',
        RSpriteLayer{ name = 'adapt_spritelayer', x = 0, y = 0, w = 260, h = 140 } }()
Caption(500, 430, 'RBounceWindow')
RBounceWindow{ name = 'bounce', x = 500, y = 620, targetposx = 530, targetposy = 452,
               bouncefunc = 'sincpix', image = 'gallery/chip.png' }()
Caption(500, 508, 'RActiveTextLayer')
RActiveTextLayer{ name = 'floating', x = 500, y = 526, w = 220, h = 60, bgcolor = { 0.2, 0.24, 0.32, 1 } }()
