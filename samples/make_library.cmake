# cmake -DWHEELGEN=... -DTAVRIN=... -DWHEELS=DIR -DLIBRARY=OUT/NAME.WLB -DWORK=...
#       -DPICK=... -DTITLE=... -DKEY=... -P make_library.cmake
# Has wheelgen check every wheel of WHEELS/*.txt against every draw and write it as a BIN file
# into WORK (its lines go to WORK.txt), makes a new empty library and has tavrin add the BIN
# files to it; tavrin's lines go to OUT/NAME.log. Unless every guarantee holds and tavrin
# added every wheel and nothing else, the library is removed and the build fails.
get_filename_component(directory ${LIBRARY} DIRECTORY)
get_filename_component(name ${LIBRARY} NAME_WE)
set(log ${directory}/${name}.log)
file(REMOVE ${LIBRARY} ${log})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

file(GLOB texts ${WHEELS}/*.txt)
list(LENGTH texts wanted)
execute_process(
  COMMAND ${WHEELGEN} bins ${texts} --dir ${WORK}
  OUTPUT_FILE ${WORK}.txt
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wheelgen bins: the wheels of ${WHEELS} did not all check out (${result}):\n${errors}")
endif()

execute_process(
  COMMAND ${WHEELGEN} newlib ${LIBRARY} --title ${TITLE} --pick ${PICK} --key ${KEY}
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wheelgen newlib ${LIBRARY} failed (${result}):\n${errors}")
endif()

execute_process(
  COMMAND ${TAVRIN} ${LIBRARY} ${WORK}/*
  OUTPUT_FILE ${log}
  RESULT_VARIABLE result)

# tavrin writes one adding line for each wheel it adds, a "***" line for each it refuses, and a
# closing count line.
file(STRINGS ${log} adding REGEX "^>>> Adding: ")
list(LENGTH adding added)
file(STRINGS ${log} refused REGEX "^\\*\\*\\*")
file(STRINGS ${log} count REGEX "Wheels added to Library")
set(expected_count "${wanted} Wheels added to Library for a total of ${wanted}")
if(NOT result EQUAL 0 OR NOT added EQUAL wanted OR refused OR NOT count STREQUAL expected_count)
  file(REMOVE ${LIBRARY})
  file(READ ${log} lines)
  message(FATAL_ERROR "tavrin did not add the ${wanted} wheels of ${WHEELS} (exit code "
                      "${result}, ${added} added); its lines, kept in ${log}:\n${lines}")
endif()
