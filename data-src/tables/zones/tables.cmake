# The shop floor's layout -> the walk graph zones/zones.xml.
gk_table_data(zones SCRIPT ${CMAKE_CURRENT_LIST_DIR}/zones_gen.lua
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/layout.lua OUTPUTS zones/zones.xml)
