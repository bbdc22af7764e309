-- The thought bubble: a round cloud with two small puffs trailing down to
-- the left, its rim and fill telling the customer's mood. The item wanted
-- sits at "chocolate" (a drink too), the sauce at "sauce", the menu card
-- at "menu". Registered at the bottom puff.
return function(p)
  local cloud = string.format([[<svg xmlns="http://www.w3.org/2000/svg" width="64" height="60">
<circle cx="8" cy="54" r="4" fill="%s" stroke="%s" stroke-width="2"/>
<circle cx="17" cy="45" r="6" fill="%s" stroke="%s" stroke-width="2"/>
<path d="M18 30 Q12 12 30 10 Q40 1 50 10 Q63 14 58 28 Q62 42 46 42 Q36 50 26 42 Q12 42 18 30Z" fill="%s" stroke="%s" stroke-width="2.5"/>
</svg>]], p.fill, p.rim, p.fill, p.rim, p.fill, p.rim)
  return {
    padding = 2,
    parts = { cloud = { svg = cloud, pivot = { 8, 54 } } },
    frames = {
      { name = p.name, box = { -6, -56, 58, 4 }, draw = { { "cloud", x = 0, y = 0 } },
        anchors = { menu = { 30, -30 }, chocolate = { 30, -28 }, sauce = { 30, -28 } } },
    },
    contract = { frames = 1, anchors = { "menu", "chocolate", "sauce" } },
  }
end
