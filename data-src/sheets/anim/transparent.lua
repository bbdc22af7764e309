-- "anim/transparent": the texture of every chocolate. The chocolate itself
-- draws nothing (its layers are sprites of their own), so this is one
-- fully transparent frame of a chocolate's size, registered at its centre.
return {
  padding = 0,
  frames = {
    { name = "empty", box = { -24, -24, 24, 24 }, anchors = { center = { 0, 0 } } },
  },
  contract = { frames = 1, anchors = { "center" } },
}
