-- The dialog of the end-to-end program: a yellow panel (400 x 250 at
-- (200, 175)) holding one button (200 x 150 at (300, 225)) whose picture is
-- the flow's gSquare. The button closes the dialog with "swap".
Bitmap{ name = "panel", image = "yellow.png", x = 200, y = 175 }()
Button{ name = "swap", x = 300, y = 225, graphics = { gSquare },
    command = function() CloseWindow("swap") end }()
