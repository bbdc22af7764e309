-- The chocolates' numbers: the price of a layer and the share a quality
-- upgrade adds, decay (the level sets the rate from its own file; 0 keeps
-- chocolates fresh) and the fade of a decayed chocolate, the chance (in
-- percent) that a chocolate on display decides an order's mix, ingredient,
-- shape, filling or topping, and the minutes of endless play after which
-- orders take two and three layers. The decayed counter starts again with
-- every level and is not saved.
return {
  { "layer_price", 10, min = 0 },
  { "layer_quality_modifier", 0.5, min = 0 },
  { "chocolate_decay_rate", 0, min = 0 },
  { "chocolate_fade_time", 1000, min = 0 },
  { "decayed_this_level", 0 },
  { "display_influence_mix", 25, min = 0, max = 100 },
  { "display_influence_ingredient", 25, min = 0, max = 100 },
  { "display_influence_shape", 40, min = 0, max = 100 },
  { "display_influence_infusion", 25, min = 0, max = 100 },
  { "display_influence_topping", 25, min = 0, max = 100 },
  { "endless_two_layers", 3, min = 0 },
  { "endless_three_layers", 6, min = 0 },
}
