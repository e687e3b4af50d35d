# Python tests under CTest.
#
#   add_python_tests(PREFIX <name> SCRIPT <file.py> [ARGS <arg>...] [TIMEOUT <s>])
#
# registers one test per `def test_<case>` of the script's test class, named
# <name>.<case> and run as `python3 <file.py> <arg>... <case>` (see
# support/cases.py). The cases are read from the script when CMake runs, and
# an edit of the script runs CMake again, so a new case is never left out.
# Every test gets tests/ on PYTHONPATH, for `import support...`; exit status
# 77 is a skip.
#
# Any tests/**/test_*.py that no add_python_tests() names becomes a failing
# test of its own, unregistered.<file>, so a new script cannot go missing.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH SNAKE_PYTHON_TESTS_ROOT)

function(add_python_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PREFIX;SCRIPT;TIMEOUT" "ARGS")
  if(NOT arg_PREFIX OR NOT arg_SCRIPT)
    message(FATAL_ERROR "add_python_tests: PREFIX and SCRIPT are required")
  endif()
  cmake_path(ABSOLUTE_PATH arg_SCRIPT BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE script)
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
  set_property(GLOBAL APPEND PROPERTY SNAKE_REGISTERED_PYTHON_TESTS ${script})

  file(STRINGS ${script} defs REGEX "^    def test_[A-Za-z0-9_]+\\(self")
  if(NOT defs)
    message(FATAL_ERROR "${script}: no test_<case> methods")
  endif()
  foreach(def IN LISTS defs)
    string(REGEX REPLACE "^    def test_([A-Za-z0-9_]+)\\(.*" "\\1" case "${def}")
    add_test(NAME ${arg_PREFIX}.${case}
             COMMAND ${Python3_EXECUTABLE} ${script} ${arg_ARGS} ${case})
    set_tests_properties(${arg_PREFIX}.${case} PROPERTIES
      TIMEOUT ${arg_TIMEOUT} SKIP_RETURN_CODE 77
      ENVIRONMENT "PYTHONPATH=${SNAKE_PYTHON_TESTS_ROOT};PYTHONDONTWRITEBYTECODE=1")
  endforeach()
endfunction()

# Runs when tests/CMakeLists.txt is done, every folder's tests added.
function(_snake_check_python_tests_registered)
  file(GLOB_RECURSE scripts CONFIGURE_DEPENDS ${SNAKE_PYTHON_TESTS_ROOT}/test_*.py)
  get_property(registered GLOBAL PROPERTY SNAKE_REGISTERED_PYTHON_TESTS)
  foreach(script IN LISTS scripts)
    if(NOT script IN_LIST registered)
      cmake_path(RELATIVE_PATH script BASE_DIRECTORY ${SNAKE_PYTHON_TESTS_ROOT} OUTPUT_VARIABLE name)
      message(WARNING "tests/${name} holds Python tests but no add_python_tests() runs them")
      add_test(NAME unregistered.${name}
               COMMAND sh -c "echo 'tests/${name}: register it with add_python_tests()' >&2; exit 1")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} CALL _snake_check_python_tests_registered)
