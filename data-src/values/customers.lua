-- The customers, their money and their arrival: patience, tips and order
-- chances, serving prices and bonuses, the thought bubble's stacking, fades,
-- combo bonuses and endless arrivals. Divisors are positive. Endless
-- medium and hard (endless_diff_modifier, shop.lua) speed up the patience
-- loss and the arrivals by their share.
return {
  -- patience
  { "patience_decay_modifier", 1, min = 0.1, max = 4, modify = { { 1, byval = "endless_diff_modifier" } } },
  { "level_customer_decay", 1, min = 0.1, max = 10 },
  { "order_patience_bonus", 10, min = 0, max = 100 },
  { "complimentary_patience_bonus", 15, min = 0, max = 100 },
  { "customer_idle_cooldown_base", 6000, min = 0 },
  { "customer_idle_cooldown_var", 4000, min = 0 },
  -- ordering
  { "multi_order_min_level", 3, min = 0, max = 10 },
  { "multi_order_chance", 10, min = 0, max = 100 },
  { "endless_multi_chance", 0.005, min = 0, max = 0.6 },
  -- money
  { "salemodifier", 1, min = 0 },
  { "tipmodifier", 1, min = 0 },
  { "sauce_price", 6, min = 0 },
  { "drink_price", 8, min = 0 },
  { "menu_combobonus", 1, min = 0 },
  { "service_combobonus", 2, min = 0 },
  { "payout_combobonus", 3, min = 0 },
  { "endless_money_decay", 15000, min = 1000 },
  -- the bubble and the fades (ms, all positive)
  { "transition_time", 200, min = 1, max = 2000 },
  { "customer_fade_time", 500, min = 1, max = 5000 },
  { "thought_offset", 5, min = 0, max = 20 },
  { "thought_tint", 0.3, min = 0, max = 0.6 },
  -- endless arrivals (ms): the delay shrinks by the modifier per second
  { "customer_delay", 10000, min = 1000 },
  { "customer_delay_variance", 2000, min = 1 },
  { "customer_delay_modifier", 0.002, min = 0, max = 0.7, modify = { { 1, byval = "endless_diff_modifier" } } },
  { "angry_customer_limit", 5, min = 1, max = 20 },
}
