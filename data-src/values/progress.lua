-- The player's progress through the story: the level chosen (a new player
-- starts on level 1, so its level gifts are the first machines) and the
-- highest one completed (0 to 60: the status repair of the level manager
-- walks up to this maximum), and the counters the end of a level, the customers and
-- the achievements keep for the player ("completed_<location>" counts the
-- levels of that location passed at least once). All saved per player.
return {
  { "current_level", 1, min = 1, max = 60, saved = true },
  { "highest_level", 0, min = 0, max = 60, saved = true },
  { "total_worth", 0, min = 0, saved = true },
  { "num_levels_mastered", 0, min = 0, max = 60, saved = true },
  { "completed_grytviken", 0, min = 0, max = 10, saved = true },
  { "completed_namche", 0, min = 0, max = 10, saved = true },
  { "completed_krakatoa", 0, min = 0, max = 10, saved = true },
  { "completed_kamchatka", 0, min = 0, max = 10, saved = true },
  { "completed_iquitos", 0, min = 0, max = 10, saved = true },
  { "completed_gaberoun", 0, min = 0, max = 10, saved = true },
  { "num_served", 0, min = 0, saved = true },
  { "num_angry", 0, min = 0, saved = true },
  { "num_sauce_sold", 0, min = 0, saved = true },
}
