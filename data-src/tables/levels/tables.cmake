# The story levels: the levels table, the upgrades table and the customer
# kinds it reads (which machines a shop has, what customers tip), the tuning
# values (prices, bonuses) and the level titles it checks ->
# levels/level01.xml .. levels/level60.xml and levels/goals.xml (and the
# difficulty summary levels_summary.txt in the data checks' folder).
set(level_outputs levels/goals.xml)
foreach(n RANGE 1 60)
  if(n LESS 10)
    list(APPEND level_outputs levels/level0${n}.xml)
  else()
    list(APPEND level_outputs levels/level${n}.xml)
  endif()
endforeach()
file(GLOB level_values CONFIGURE_DEPENDS ${GK_DATA_SRC}/values/*.lua)
gk_table_data(levels SCRIPT ${CMAKE_CURRENT_LIST_DIR}/levels_gen.lua
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/levels.lua ${GK_DATA_SRC}/tables/upgrades/upgrades.lua
          ${CMAKE_SOURCE_DIR}/data/scripts/customers.lua ${level_values}
          ${GK_DATA_SRC}/strings/en/30_levels.txt
  OUTPUTS ${level_outputs})
