-- The per-level counters: every level starts them again from 0 (the file
-- is read again before each level).
return {
  { "current_level_total", 0 },
  { "angry_this_level", 0 },
  { "served_this_level", 0 },
  { "menu_multiplier_this_level", 0 },
  { "service_multiplier_this_level", 0 },
  { "payment_multiplier_this_level", 0 },
  { "mastery_this_level", 0 },
  { "endless_level_counter", 0 },
}
