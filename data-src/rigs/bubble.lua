-- The thought bubble: a round cloud with two small puffs trailing down to
-- the left. Its rim tells the customer's mood; its fill is near white in
-- every mood, so that the reddish tint of an item the shop cannot make yet
-- stands out whatever the mood. The cloud holds a whole chocolate (the
-- pictures are up to 40 x 42) with rim to spare. The item wanted sits at
-- "chocolate" (a drink too), the sauce at "sauce", the menu card at
-- "menu". Registered at the bottom puff.
return function(p)
  local cloud = string.format([[<svg xmlns="http://www.w3.org/2000/svg" width="84" height="78">
<circle cx="9" cy="70" r="5" fill="%s" stroke="%s" stroke-width="2.5"/>
<circle cx="20" cy="59" r="7" fill="%s" stroke="%s" stroke-width="2.5"/>
<path d="M23 38 Q14 14 38 13 Q52 1 65 12 Q83 17 77 36 Q83 55 61 55 Q48 65 35 55 Q15 55 23 38Z" fill="%s" stroke="%s" stroke-width="3.5"/>
</svg>]], p.fill, p.rim, p.fill, p.rim, p.fill, p.rim)
  return {
    padding = 2,
    parts = { cloud = { svg = cloud, pivot = { 9, 70 } } },
    frames = {
      { name = p.name, box = { -7, -72, 77, 10 }, draw = { { "cloud", x = 0, y = 0 } },
        anchors = { menu = { 40, -39 }, chocolate = { 40, -37 }, sauce = { 40, -37 } } },
    },
    contract = { frames = 1, anchors = { "menu", "chocolate", "sauce" } },
  }
end
