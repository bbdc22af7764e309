-- The mixer's spray of mix 1, from the nozzle into the bucket (looped).
return include("rigs/mixer.lua").spray(1)
