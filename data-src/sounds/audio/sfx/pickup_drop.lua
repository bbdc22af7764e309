-- A chocolate or bucket put on a machine or taken off it.
return preset("pop", { peak = 0.55 })
