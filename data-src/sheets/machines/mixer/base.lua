-- The mixer's body: foot, platform, column with the arm's shoulder and the
-- top shelf for the three tanks. Its anchor "chocolate" is where the
-- bucket stands while it fills.
local m = include("rigs/mixer.lua")
local body = m.svg(140, 160, string.format([[
  <rect x="4" y="138" width="132" height="20" rx="6" fill="#8a5a36" stroke="%s" stroke-width="2"/>
  <rect x="10" y="141" width="120" height="4" rx="2" fill="#c68a4c" opacity="0.8"/>
  <ellipse cx="70" cy="139" rx="34" ry="4" fill="#3b2314" opacity="0.25"/>
  <rect x="8" y="12" width="22" height="128" rx="5" fill="#c68a4c" stroke="%s" stroke-width="2"/>
  <rect x="11" y="16" width="5" height="118" rx="2.5" fill="#fbf3e4" opacity="0.6"/>
  <rect x="34" y="2" width="104" height="14" rx="5" fill="#8a5a36" stroke="%s" stroke-width="2"/>
  <rect x="38" y="4" width="96" height="3" rx="1.5" fill="#c68a4c" opacity="0.9"/>
  <circle cx="18" cy="18" r="7" fill="#a9d4ea" stroke="%s" stroke-width="2"/>
  <circle cx="19" cy="100" r="5" fill="#e9a6a6" stroke="%s" stroke-width="1.5"/>
  <circle cx="19" cy="114" r="5" fill="#c9e2c1" stroke="%s" stroke-width="1.5"/>]],
  m.ink, m.ink, m.ink, m.ink, m.ink, m.ink))
return {
  padding = 2,
  parts = { body = { svg = body, pivot = { 70, 158 } } },
  frames = { { name = "idle", box = { -72, -160, 72, 2 }, draw = { { "body", x = 0, y = 0 } },
               anchors = { chocolate = m.anchor(m.bucket[1], m.bucket[2], -72, -160) } } },
  contract = { frames = 1, anchors = { "chocolate" } },
}
