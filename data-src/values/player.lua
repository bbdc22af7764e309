-- The shopkeeper: its walk (pixels per 10 ms sideways; straight up or down
-- the screen 0.25 slower), its turn (radians per frame), the wait before
-- it turns back to the front after standing sideways, and its idles: the
-- first comes this long after it stopped being busy, the next ones every
-- player_idle_cooldown ms while it stands (0 would mean none ever plays).
return {
  { "walkspeed", 5, min = 0.5, max = 20 },
  { "player_turn_speed", 0.2, min = 0.01, max = 3.2 },
  { "player_turnaround_cooldown", 1000, min = 0 },
  { "player_idle_first_cooldown", 5000, min = 0 },
  { "player_idle_cooldown", 9000, min = 0 },
}
