-- The zeppelin flying away with the boxed order under its gondola.
return include("rigs/zeppelin.lua").flight(true)
