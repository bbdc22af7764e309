-- Every button of the interface.
return preset("click", {})
