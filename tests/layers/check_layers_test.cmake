# cmake -DSOURCE_DIR=DIR -DWORK=DIR -P check_layers_test.cmake
# The layers check refuses what runs against the layers: on a copy of src/ and tools/ that it
# passes, each case below adds one include (or one folder) and the check must fail naming it.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE_DIR}/src ${SOURCE_DIR}/tools DESTINATION ${WORK})

function(run_check result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK}
                          -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The check fails on the copy it starts from:\n${output}")
endif()

# file | the line added to it | what the check must say
set(cases
  "src/ui/screen.h|#include \"shell/startup.h\"|src/ui/screen.h: includes shell/startup.h: ui may not use shell"
  "src/ui/dialogs.cc|#include \"wheellib/library.h\"|ui may not use wheellib"
  "src/history_files/history_file.h|#include \"history/loaded_history.h\"|history_files may not use history"
  "src/wincheck/win_check_file.h|#include \"play/wheel_screen.h\"|wincheck may not use play"
  "src/print/wheel_report.h|#include \"wincheck/win_check_file.h\"|print may not use wincheck"
  "src/play/number_grid.h|#include \"history/loaded_history.h\"|play may not use history"
  "tools/histavo/sibling_setup.cc|#include <ui/screen.h>|histavo may not use ui"
  "tools/wheelgen/main.cc|#include \"history/history_list.h\"|wheelgen may not use history"
  "src/wheels/core/wheel.h|#include \"wheels/search/cover_search.h\"|wheels/core may not use wheels/search"
  "src/wheels/constructions/design.h|#include \"wheels/make/best_wheel.h\"|wheels/constructions may not use wheels/make"
  "src/play/number_grid.h|#include \"../shell/startup.h\"|includes ../shell/startup.h by a path with \"..\""
  "src/play/number_grid.h|#include \"gui/panel.h\"|includes gui/panel.h, which is in no folder of the layers"
  "src/extra/helper.h|#pragma once|src/extra/helper.h: its folder src/extra has no place in the layers"
  "src/shell/title_screen.h|#include \"shell/startup.h\"|a circle of files that include each other: src/shell/startup, src/shell/title_screen")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 line)
  list(GET fields 2 expected)
  set(path ${WORK}/${file})
  set(before "")
  if(EXISTS ${path})
    file(READ ${path} before)
  endif()
  file(WRITE ${path} "${before}${line}\n")
  run_check(result output)
  if(before STREQUAL "")
    file(REMOVE ${path})
  else()
    file(WRITE ${path} "${before}")
  endif()
  if(result EQUAL 0)
    message(FATAL_ERROR "The check passed ${file} with ${line}")
  endif()
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "For ${line} in ${file} the check did not say \"${expected}\":\n${output}")
  endif()
endforeach()
