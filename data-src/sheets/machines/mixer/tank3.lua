-- Tank 3 on the mixer's top shelf, shown when its mix is unlocked.
return include("rigs/mixer.lua").tank(2, 50)
