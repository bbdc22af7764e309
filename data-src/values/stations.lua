-- The special stations' counters: the disposal, the conveyor belt and the
-- zeppelin delivery (the *_this_level ones start again each level).
return {
  { "num_disposed", 0, saved = true },
  { "disposed_this_level", 0 },
  { "conveyor_max_this_level", 0 },
  { "zeppelin_served_this_level", 0 },
  { "num_deliveries", 0, saved = true },
  { "delivery_interval", 45000, min = 5000, max = 300000 },
  { "delivery_variance", 10000, min = 1 },
}
