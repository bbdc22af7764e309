-- The shopkeeper's walking sheets: one view ("right", "front", "back") of
-- four frames, registered at the feet. The hands carry the anchors
-- "righthand" and "lefthand" where carried things hang (the right hand in
-- front when walking right, both hands at the sides from the front and
-- back); "bucket" sits between them for two-handed loads.
return function(view)
  local skin, hair, coat, apron, trousers = "#f1c7a0", "#5a3420", "#4f7fb0", "#f7f1e3", "#3b3b4a"
  local parts = {
    leg = { svg = string.format([[<svg xmlns="http://www.w3.org/2000/svg" width="14" height="40">
      <rect x="2" y="0" width="10" height="34" rx="4" fill="%s"/>
      <rect x="0" y="32" width="14" height="8" rx="3" fill="#2a1a10"/></svg>]], trousers), pivot = { 7, 2 } },
    arm = { svg = string.format([[<svg xmlns="http://www.w3.org/2000/svg" width="12" height="40">
      <rect x="1" y="0" width="10" height="32" rx="5" fill="%s"/>
      <circle cx="6" cy="34" r="6" fill="%s"/></svg>]], coat, skin), pivot = { 6, 4 } },
  }
  local body, head
  if view == "back" then
    body = string.format([[<svg xmlns="http://www.w3.org/2000/svg" width="44" height="52">
      <rect x="0" y="0" width="44" height="52" rx="12" fill="%s"/>
      <path d="M10 30 L34 30" stroke="%s" stroke-width="4"/></svg>]], coat, apron)
    head = string.format([[<svg xmlns="http://www.w3.org/2000/svg" width="34" height="34">
      <circle cx="17" cy="17" r="16" fill="%s"/></svg>]], hair)
  elseif view == "front" then
    body = string.format([[<svg xmlns="http://www.w3.org/2000/svg" width="44" height="52">
      <rect x="0" y="0" width="44" height="52" rx="12" fill="%s"/>
      <path d="M10 8 L34 8 L36 52 L8 52 Z" fill="%s"/>
      <rect x="16" y="26" width="12" height="8" rx="2" fill="#e3d6bc"/></svg>]], coat, apron)
    head = string.format([[<svg xmlns="http://www.w3.org/2000/svg" width="34" height="34">
      <circle cx="17" cy="18" r="15" fill="%s"/>
      <path d="M2 14 Q17 -4 32 14 Q24 6 17 8 Q10 6 2 14 Z" fill="%s"/>
      <circle cx="12" cy="19" r="2" fill="#2a1a10"/><circle cx="22" cy="19" r="2" fill="#2a1a10"/>
      <path d="M12 25 Q17 29 22 25" stroke="#a0523a" stroke-width="2" fill="none"/></svg>]], skin, hair)
  else
    body = string.format([[<svg xmlns="http://www.w3.org/2000/svg" width="36" height="52">
      <rect x="0" y="0" width="36" height="52" rx="11" fill="%s"/>
      <path d="M20 8 L34 10 L34 52 L18 52 Z" fill="%s"/></svg>]], coat, apron)
    head = string.format([[<svg xmlns="http://www.w3.org/2000/svg" width="34" height="34">
      <circle cx="17" cy="18" r="15" fill="%s"/>
      <path d="M2 16 Q8 0 26 4 Q18 8 16 16 Z" fill="%s"/>
      <circle cx="24" cy="18" r="2" fill="#2a1a10"/>
      <path d="M22 25 Q26 27 29 24" stroke="#a0523a" stroke-width="2" fill="none"/></svg>]], skin, hair)
  end
  parts.body = { svg = body }
  parts.head = { svg = head }
  local frames = {}
  local swing = { 0, 14, 0, -14 }
  for i = 1, 4 do
    local s = swing[i]
    local draw, anchors
    if view == "right" then
      draw = {
        { "arm", x = -4, y = -86, rotate = s },
        { "leg", x = -4, y = -40, rotate = -s }, { "leg", x = 4, y = -40, rotate = s },
        { "body", x = -18, y = -92 }, { "head", x = -15, y = -122 },
        { "arm", x = 6, y = -86, rotate = -30 },
      }
      anchors = { righthand = { 22, -56 }, lefthand = { 14, -58 }, bucket = { 18, -56 } }
    else
      local l = view == "front" and 1 or -1
      draw = {
        { "leg", x = -9, y = -40 - math.max(0, s) / 3 }, { "leg", x = 9, y = -40 - math.max(0, -s) / 3 },
        { "body", x = -22, y = -92 }, { "head", x = -17, y = -122 },
        { "arm", x = -25, y = -86, rotate = 8 + s / 3 }, { "arm", x = 25, y = -86, rotate = -8 - s / 3 },
      }
      anchors = { righthand = { 26 * l, -50 }, lefthand = { -26 * l, -50 }, bucket = { 0, -48 } }
    end
    frames[i] = { name = "step" .. i, box = { -36, -126, 36, 4 }, draw = draw, anchors = anchors }
  end
  return {
    padding = 2,
    parts = parts,
    frames = frames,
    states = { { "walk", frames = { 1, 2, 3, 4 }, delay = 120, loop = true } },
    contract = { frames = 4, anchors = { "righthand", "lefthand", "bucket" } },
  }
end
