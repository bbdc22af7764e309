-- The zeppelin flying without a box (in, and hovering).
return include("rigs/zeppelin.lua").flight(false)
