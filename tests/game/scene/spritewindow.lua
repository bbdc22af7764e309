-- A sprite window over the whole screen, made by name from a window script
-- as the game's screens make theirs; the sprite window test fills its scene.
VSpriteWindow{ name = 'scene', x = 0, y = 0, w = 800, h = 600, bgcolor = { 0.16, 0.12, 0.20, 1 } }()
