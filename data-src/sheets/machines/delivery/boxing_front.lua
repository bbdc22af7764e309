-- The boxing's front half: front wall, flaps and ribbon, in front of the chocolate (DoFront).
return include("rigs/boxing.lua")(true, "DoFront")
