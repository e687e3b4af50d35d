# Playing the game in-process on the headless backend: the program put back
# to its start, the window opened as the game opens it, timed key holds and
# the food-chasing autopilot. Shared by the tests, the benchmarks, the
# screenshot tool and the fuzzer; each includes this file, the first one
# defines the library. Its headers are included as "support/play/...".
include_guard(GLOBAL)

add_library(headless_play STATIC
  ${CMAKE_CURRENT_LIST_DIR}/autopilot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_script.cpp)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH support_dir)
cmake_path(GET support_dir PARENT_PATH tests_dir)
target_include_directories(headless_play PUBLIC ${tests_dir})
target_link_libraries(headless_play PUBLIC game kit_headless kit_core)
