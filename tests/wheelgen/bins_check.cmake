# cmake -DWHEELGEN=... -DFIXTURES=DIR -DWORK=DIR -P bins_check.cmake
# wheelgen bins writes the BIN file of a true wheel, and fails, naming the draws missed, on a
# wheel whose guarantee does not hold, writing nothing for it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${WHEELGEN} bins ${FIXTURES}/fano.txt ${FIXTURES}/fano_less_a_game.txt --dir ${WORK}
  OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE result)
if(result EQUAL 0)
  message(FATAL_ERROR "wheelgen bins passed a wheel whose guarantee fails:\n${out}")
endif()
if(NOT errors MATCHES "fano_less_a_game.txt: guarantee win 2 with 2 right: misses 3 of 21 draws with 2 right")
  message(FATAL_ERROR "wheelgen bins did not name the misses:\n${errors}")
endif()
file(GLOB written RELATIVE ${WORK} ${WORK}/*)
if(NOT written STREQUAL "32007.BIN")
  message(FATAL_ERROR "wheelgen bins wrote '${written}', not the true wheel's 32007.BIN alone")
endif()
