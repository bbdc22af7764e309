-- Tank 1 on the mixer's top shelf, shown when its mix is unlocked.
return include("rigs/mixer.lua").tank(0, -14)
