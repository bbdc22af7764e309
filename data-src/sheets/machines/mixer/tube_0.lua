-- The mixer's tube for mix 0, coming down from the arm's tip.
return include("rigs/mixer.lua").tube(0)
