-- The level's goal reached: a rising bell arpeggio.
return preset("chime", { peak = 0.6 })
