-- The weather seen through a shop window (150 x 110, registered at the
-- window's centre): a loop of `frames` frames in which `count` particles
-- move along their path once, evenly spaced in phase so the loop has no
-- seam. A particle is a small SVG (`shape`, drawn with its centre at the
-- point); its path:
--   fall   from above the window down to below it, drifting sideways
--   rise   up from `from` (a point in the window), spreading and fading
--   drift  across the window from left to right at the heights `rows`
-- p = { shape = "<svg ...>", size = { w, h }, path = "fall", count = 10,
--       frames = 12, delay = 120, from = { x, y }, spread = 20,
--       rows = { y, ... }, alpha = 1 }
return function(p)
  local w, h = 150, 110
  local frames = {}
  local n = p.frames or 12
  local count = p.count or 10
  local scatter = { 0.13, 0.71, 0.42, 0.93, 0.28, 0.57, 0.05, 0.84, 0.36, 0.64, 0.19, 0.77 }
  for f = 1, n do
    local draw = {}
    for i = 1, count do
      local t = ((f - 1) / n + (i - 1) / count) % 1
      local s = scatter[(i - 1) % #scatter + 1]
      local x, y, alpha, scale
      if p.path == "fall" then
        x = -w / 2 + s * w + 8 * math.sin(2 * math.pi * (t + s))
        y = -h / 2 - 6 + t * (h + 12)
        alpha, scale = p.alpha or 1, 0.7 + 0.6 * s
      elseif p.path == "rise" then
        x = p.from[1] + (s - 0.5) * (p.spread or 20) * t + 6 * t * t
        y = p.from[2] - t * (p.height or 70)
        alpha, scale = (p.alpha or 1) * (1 - t), 0.6 + 1.2 * t
      else
        local rows = p.rows or { 0 }
        x = -w / 2 - 12 + t * (w + 24)
        y = rows[(i - 1) % #rows + 1] + 3 * math.sin(2 * math.pi * (t * 2 + s))
        alpha, scale = p.alpha or 1, 0.8 + 0.4 * s
      end
      table.insert(draw, { "particle", x = x, y = y, alpha = alpha, scale = scale })
    end
    frames[f] = { name = "weather" .. f, box = { -w / 2, -h / 2, w / 2, h / 2 }, draw = draw }
  end
  local all = {}
  for f = 1, n do all[f] = f end
  return {
    padding = 1,
    parts = { particle = { svg = p.shape, pivot = { p.size[1] / 2, p.size[2] / 2 } } },
    frames = frames,
    states = { { "weather", frames = all, delay = p.delay or 120, loop = true } },
    contract = { frames = n },
  }
end
