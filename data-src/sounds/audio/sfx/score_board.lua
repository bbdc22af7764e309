-- Money collected: a till's two bright coin notes.
return preset("coin", { peak = 0.55 })
