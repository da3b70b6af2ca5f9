# cmake -DWHEELGEN=... -DTAVRIN=... -DRECIPE=... -DLIBRARY=DIR/NAME.WLB -DWORK=...
#       -DPARTS=N -DPICK=... -DTITLE=... -DKEY=... -P make_library.cmake
# Makes a new empty library and has tavrin add every BIN file of WORK/part1 .. WORK/partN;
# tavrin's lines go to DIR/NAME.log. Unless tavrin added every wheel of the recipe and
# nothing else, the library is removed and the build fails.
get_filename_component(directory ${LIBRARY} DIRECTORY)
get_filename_component(name ${LIBRARY} NAME_WE)
set(log ${directory}/${name}.log)
file(REMOVE ${LIBRARY} ${log})

execute_process(
  COMMAND ${WHEELGEN} newlib ${LIBRARY} --title ${TITLE} --pick ${PICK} --key ${KEY}
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wheelgen newlib ${LIBRARY} failed (${result}):\n${errors}")
endif()

set(patterns)
foreach(part RANGE 1 ${PARTS})
  list(APPEND patterns ${WORK}/part${part}/*)
endforeach()
execute_process(
  COMMAND ${TAVRIN} ${LIBRARY} ${patterns}
  OUTPUT_FILE ${log}
  RESULT_VARIABLE result)

# The recipe's wheels are its lines that start with a number; tavrin writes one adding line
# for each wheel it adds, a "***" line for each it refuses, and a closing count line.
file(STRINGS ${RECIPE} wheels REGEX "^[ \t]*[0-9]")
list(LENGTH wheels wanted)
file(STRINGS ${log} adding REGEX "^>>> Adding: ")
list(LENGTH adding added)
file(STRINGS ${log} refused REGEX "^\\*\\*\\*")
file(STRINGS ${log} count REGEX "Wheels added to Library")
set(expected_count "${wanted} Wheels added to Library for a total of ${wanted}")
if(NOT result EQUAL 0 OR NOT added EQUAL wanted OR refused OR NOT count STREQUAL expected_count)
  file(REMOVE ${LIBRARY})
  file(READ ${log} lines)
  message(FATAL_ERROR "tavrin did not add the ${wanted} wheels of ${RECIPE} (exit code "
                      "${result}, ${added} added); its lines, kept in ${log}:\n${lines}")
endif()
