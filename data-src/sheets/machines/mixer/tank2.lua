-- Tank 2 on the mixer's top shelf, shown when its mix is unlocked.
return include("rigs/mixer.lua").tank(1, 18)
