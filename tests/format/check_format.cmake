# cmake -DSOURCE_DIR=DIR -DCLANG_FORMAT=PROGRAM -P check_format.cmake
# Fails, naming each file, when a .cc or .h file under src/, tools/, tests/ or bench/ is not laid
# out as the project's .clang-format says (`make format` lays them out).
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE sources
     ${SOURCE_DIR}/src/*.cc ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/tools/*.cc ${SOURCE_DIR}/tools/*.h
     ${SOURCE_DIR}/tests/*.cc ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/bench/*.cc
     ${SOURCE_DIR}/bench/*.h)
list(FILTER sources EXCLUDE REGEX "/corpus/")
# One run for all files: clang-format names each line it would change as FILE:LINE:COLUMN.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${sources}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result OUTPUT_QUIET
                ERROR_VARIABLE complaints)
set(unformatted "")
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error" places "${complaints}")
  set(files "")
  foreach(place IN LISTS places)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error$" "" file "${place}")
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    list(APPEND files ${shown})
  endforeach()
  list(REMOVE_DUPLICATES files)
  foreach(file IN LISTS files)
    string(APPEND unformatted "\n  ${file}")
  endforeach()
  if(NOT unformatted)
    set(unformatted "\n${complaints}")
  endif()
endif()
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no source files under ${SOURCE_DIR}")
endif()
if(unformatted)
  message(FATAL_ERROR "not laid out as .clang-format says (make format lays them out):${unformatted}")
endif()
