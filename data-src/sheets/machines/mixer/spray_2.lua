-- The mixer's spray of mix 2, from the nozzle into the bucket (looped).
return include("rigs/mixer.lua").spray(2)
