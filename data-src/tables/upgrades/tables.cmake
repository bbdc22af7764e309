# The upgrades of the six locations: the upgrades table, the levels table
# (for the levels with zeppelin orders) and the upgrade texts it checks ->
# locations/<location>/upgrades.xml (and upgrades_machines.txt in the data
# checks' folder).
set(upgrade_outputs)
foreach(location grytviken namche krakatoa kamchatka iquitos gaberoun)
  list(APPEND upgrade_outputs locations/${location}/upgrades.xml)
endforeach()
gk_table_data(upgrades SCRIPT ${CMAKE_CURRENT_LIST_DIR}/upgrades_gen.lua
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/upgrades.lua ${GK_DATA_SRC}/tables/levels/levels.lua
          ${GK_DATA_SRC}/strings/en/40_upgrades.txt
  OUTPUTS ${upgrade_outputs})
