-- The shop floor's own values: the purse and the end of a level, endless
-- mode's progression, and the shopkeeper's walk.
--
-- current_worth        the purse of the location being played (saved: the
--                      level set-up puts the location's purse in it, the end
--                      of a passed level books the money earned)
-- do_map_transition    1 after a pass that opens the next location: the
--                      world map plays the journey there
-- endless_time         the last endless game's playing time, whole seconds
-- endless_medium/hard_modifier
--                      endless difficulty: the set-up copies one of them
--                      into endless_diff_modifier (easy and story: 0); the
--                      customers' patience loss and their arrival rate grow
--                      by that share (the modifiers in customers.lua)
-- endless_threshold_N  minutes of endless play after which a level ending
--                      in N moves on to the next one (its machines, upgrades
--                      and chocolates); one step per check, and a level
--                      ending in 0 stays: the steps grow longer as the game
--                      goes on
-- (the shopkeeper's walk, turns and idles are in player.lua)
return {
  { "current_worth", 0, min = 0, saved = true },
  { "do_map_transition", 0, min = 0, max = 1 },
  { "endless_time", 0, min = 0 },
  { "endless_diff_modifier", 0, min = 0, max = 2 },
  { "endless_medium_modifier", 0.25, min = 0, max = 2 },
  { "endless_hard_modifier", 0.5, min = 0, max = 2 },
  { "endless_threshold_1", 1, min = 0 },
  { "endless_threshold_2", 2, min = 0 },
  { "endless_threshold_3", 3, min = 0 },
  { "endless_threshold_4", 4.5, min = 0 },
  { "endless_threshold_5", 6, min = 0 },
  { "endless_threshold_6", 7.5, min = 0 },
  { "endless_threshold_7", 9, min = 0 },
  { "endless_threshold_8", 11, min = 0 },
  { "endless_threshold_9", 13, min = 0 },
}
