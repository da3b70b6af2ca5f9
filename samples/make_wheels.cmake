# cmake -DWHEELGEN=... -DRECIPE=... -DDIR=... -DPART=I/N -P make_wheels.cmake
# Makes part I of N of the recipe's wheels into DIR, which holds nothing else afterwards;
# wheelgen's lines go to DIR.txt. DIR.done marks a part made in full.
file(REMOVE ${DIR}.done)
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(
  COMMAND ${WHEELGEN} recipe ${RECIPE} --dir ${DIR} --part ${PART}
  OUTPUT_FILE ${DIR}.txt
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wheelgen recipe ${RECIPE} --part ${PART} failed (${result}):\n${errors}")
endif()
file(TOUCH ${DIR}.done)
