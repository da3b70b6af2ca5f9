# cmake -DWHEELGEN=... -DWORK=DIR -P best_check.cmake
# wheelgen best writes the Steiner system S(3,6,22) as a BIN file that wheelgen check finds
# good, and names it on its line after the file written; a wheel larger than a library holds is
# told by its size, exit 1.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${WHEELGEN} best 6 22 3 3 --seconds 0 --out ${WORK}/s3622.bin
  OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE result)
set(line "${WORK}/s3622.bin pick 6, 22 numbers, 77 games, win 3 with 3 right  (Steiner system S(3,6,22); best known 77)")
string(FIND "${out}" "\n${line}\n" at)
if(NOT result EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "wheelgen best 6 22 3 3 (exit ${result}):\n${out}${errors}")
endif()
execute_process(
  COMMAND ${WHEELGEN} check ${WORK}/s3622.bin OUTPUT_VARIABLE checked RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT checked MATCHES "GOOD")
  message(FATAL_ERROR "wheelgen check on the best wheel:\n${checked}")
endif()
execute_process(
  COMMAND ${WHEELGEN} best 7 49 5 5 --seconds 0 --out ${WORK}/large.bin
  OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE result)
if(result EQUAL 0 OR EXISTS ${WORK}/large.bin OR
   NOT errors MATCHES "the smallest wheel found has [0-9,]+ games \\(.*\\): more than a wheel holds")
  message(FATAL_ERROR "wheelgen best 7 49 5 5 (exit ${result}):\n${out}${errors}")
endif()
