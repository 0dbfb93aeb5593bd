# The stadiums' ground maps: their generator and checker (shared with the
# tests), linked into the forge.
add_library(zrn_ground_map ${ZRN_LIBRARY_KIND}
  ${CMAKE_CURRENT_LIST_DIR}/ground_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ground_map_check.cpp)
target_link_libraries(zrn_ground_map PUBLIC zrn_match)
target_link_libraries(forge PRIVATE zrn_ground_map)
