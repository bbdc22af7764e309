-- The processing machines' numbers: the dispensers' cooldowns in ms (a
-- bottle taken starts one; upgrades and modifiers may shorten them while
-- they run), the chocolates made in the running level (pressed or infused;
-- the level starts it again from 0, never saved), and the player's totals
-- of bars, truffles and infusions made, saved per player.
return {
  { "sauce_cooldown", 5000, min = 0 },
  { "drink_cooldown", 5000, min = 0 },
  { "chocolates_made_this_level", 0 },
  { "num_bars", 0, min = 0, saved = true },
  { "num_truffles", 0, min = 0, saved = true },
  { "num_infusions", 0, min = 0, saved = true },
}
