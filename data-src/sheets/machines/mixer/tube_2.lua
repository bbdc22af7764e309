-- The mixer's tube for mix 2, coming down from the arm's tip.
return include("rigs/mixer.lua").tube(2)
