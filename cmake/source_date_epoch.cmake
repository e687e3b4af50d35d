# The time every package and download of a build takes for its files and
# archives, so that two builds of one commit give the same bytes:
# SOURCE_DATE_EPOCH when set (dpkg-buildpackage sets it from
# debian/changelog), else the time of the commit the sources are at.
# Read when the package is made (cpack, the Windows zip), not when CMake
# runs, so that a build folder kept across commits takes the new one.
function(snake_source_date_epoch out source_dir)
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(epoch STREQUAL "")
    find_program(git_program git)
    if(git_program)
      execute_process(COMMAND ${git_program} log -1 --format=%ct WORKING_DIRECTORY ${source_dir}
                      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                      ERROR_QUIET RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        set(epoch "")
      endif()
    endif()
  endif()
  if(NOT epoch MATCHES "^[0-9]*$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${epoch}', not a number of seconds")
  endif()
  if(epoch STREQUAL "")
    message(STATUS "Neither SOURCE_DATE_EPOCH nor a git commit: the package takes the clock's time")
  endif()
  set(${out} "${epoch}" PARENT_SCOPE)
endfunction()
