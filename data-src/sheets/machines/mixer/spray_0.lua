-- The mixer's spray of mix 0, from the nozzle into the bucket (looped).
return include("rigs/mixer.lua").spray(0)
