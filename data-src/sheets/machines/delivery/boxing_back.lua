-- The boxing's back half: floor and back wall, behind the chocolate (DoAnim).
return include("rigs/boxing.lua")(false, "DoAnim")
