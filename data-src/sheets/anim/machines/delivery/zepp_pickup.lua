-- The zeppelin grabbing the box from the delivery's pad (shop pixels).
return include("rigs/zeppelin.lua").pickup()
