-- The shop floor's customers: the objects every customer carries (the
-- location style's "objects" table: the thought bubble, the menu card, the
-- money and the sauce and drink items) and the customer kinds (its
-- "customers" table; Grytviken's scripted customers are "regular"s), and
-- the posse that visits every location (the gameplay screen's "posse").
--
-- A kind: "name", "decay" (ms in which the full patience runs out),
-- "tip" (the tip of a fully patient customer), "orderDelay" (ms reading the
-- menu), the seated body as its "base" asset (its anchor "bubble_single"
-- carries the bubble), the face as "static_face" in the states "default",
-- "happy", "neutral", "annoyed", "angry" and "menu", and the idles
-- "idle_happy" and "idle_angry".
--
-- Used as: objects, customers, posse, kind = dofile("scripts/customers.lua")
-- (kind(name, decay, tip, orderDelay, tint) makes a kind of the regular's
-- look, for the other locations' own customers).

local function face(state)
  return { state = state, file = "customers/regular_face_" .. state .. ".png" }
end

local function kind(name, decay, tip, delay, tint)
  return {
    name = name, decay = decay, tip = tip, orderDelay = delay, tint = tint,
    assets = { base = { { file = "customers/regular_base.xml" } } },
    static_face = {
      anchor = "face",
      assets = { face = { anim = false, regX = 24, regY = 24,
        face("default"), face("happy"), face("neutral"), face("annoyed"), face("angry"), face("menu") } },
    },
    idle_happy = { anchor = "face", assets = { hum = { { file = "customers/regular_idle_happy.xml" } } } },
    idle_angry = { anchor = "face", assets = { fume = { { file = "customers/regular_idle_angry.xml" } } } },
  }
end

local function bubble(state)
  return { state = state, file = "customers/bubble_" .. state .. ".xml" }
end

local objects = {
  thought_bubble = {
    assets = {
      transparent = { { file = "anim/transparent.xml" } },
      bubble_single = { bubble("default"), bubble("happy"), bubble("content"), bubble("neutral"),
                        bubble("annoyed"), bubble("angry") },
    },
  },
  anim_menu = { assets = { menu = { { file = "customers/menu.xml" } } } },
  anim_money = { assets = { money = { { file = "customers/money.xml" }, { state = "dollar", file = "customers/money.xml", play = "dollar" } } } },
  orderables = {
    assets = {
      sauce = { anim = false, regX = 20, regY = 22, { file = "customers/sauce.png" } },
      drink = { anim = false, regX = 20, regY = 22, { file = "customers/drink.png" } },
    },
  },
}

local customers = {
  kind("regular", 90000, 20, 4000),
}

local posse = {
  kind("granny", 120000, 30, 6000, { 0.95, 0.85, 1, 1 }),
  kind("sailor", 70000, 15, 3000, { 0.8, 0.95, 0.9, 1 }),
}

return objects, customers, posse, kind
