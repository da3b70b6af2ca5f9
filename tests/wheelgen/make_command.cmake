# cmake -DWHEELGEN=... -DWORK=DIR -P make_command.cmake
# wheelgen make with --seconds 1 on a wheel whose prize analysis takes far longer than that
# (pick 7 over 40 numbers, win 3 with 3 right) writes nothing, since a file without its prize
# counts would fail its own check, and says why; a budget wheel whose search takes all its time
# still has its prizes counted and passes its check; a lotto wheel too large to search in that
# time with 256 jobs is still written and vouched for; make, best and repair refuse --jobs
# outside 1..256; a wheel tavrin will not add is written with a note saying so.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${WHEELGEN} make 7 40 3 3 --seconds 1 --out ${WORK}/made.bin
  OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 1 OR EXISTS ${WORK}/made.bin)
  message(FATAL_ERROR "wheelgen make wrote a wheel whose prizes it did not count:\n${out}${errors}")
endif()
if(NOT errors MATCHES "prize counts not counted: the analysis takes about [0-9.]+ s, and [0-9.]+ s are left; the guarantee holds \\(fast check\\), but a file without its prize counts fails its own check: [^\n]*made.bin not written; give the run more seconds")
  message(FATAL_ERROR "wheelgen make did not say why it wrote nothing:\n${out}${errors}")
endif()
execute_process(
  COMMAND ${WHEELGEN} make 6 30 3 6 --games 10 --seconds 1 --out ${WORK}/budget.bin
  OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
execute_process(
  COMMAND ${WHEELGEN} check ${WORK}/budget.bin
  OUTPUT_VARIABLE checked RESULT_VARIABLE check_result)
if(NOT result EQUAL 0 OR NOT check_result EQUAL 0 OR NOT checked MATCHES "\n  GOOD\n")
  message(FATAL_ERROR "the budget wheel written fails its check:\n${out}${errors}\n${checked}")
endif()
# A lotto wheel whose search state alone takes hundreds of megabytes and a second to make
# (18,643,560 draws of 7 right), with far more jobs than cores: the run still ends, writes the
# wheel it has (the split start here) and vouches for it.
execute_process(
  COMMAND ${WHEELGEN} make 7 40 3 7 --seconds 1 --jobs 256 --out ${WORK}/lotto.bin
  OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wheelgen make 7 40 3 7 --seconds 1 --jobs 256 failed:\n${out}${errors}")
endif()
execute_process(
  COMMAND ${WHEELGEN} check --guarantee ${WORK}/lotto.bin
  OUTPUT_VARIABLE checked RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT checked MATCHES "\n  GOOD\n")
  message(FATAL_ERROR "the lotto wheel written does not keep its guarantee:\n${checked}")
endif()
foreach(command "make;6;10;3;3" "best;6;10;3;3" "repair;${WORK}/budget.bin")
  foreach(row "0;must be at least 1" "257;must be at most 256" "x;is not 1..256")
    list(POP_FRONT row jobs)
    execute_process(
      COMMAND ${WHEELGEN} ${command} --jobs ${jobs} --out ${WORK}/refused.bin
      OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 1 OR NOT errors MATCHES "--jobs '${jobs}' ${row}" OR EXISTS ${WORK}/refused.bin)
      message(FATAL_ERROR "wheelgen ${command} took --jobs ${jobs}:\n${errors}")
    endif()
  endforeach()
endforeach()
# A wheel of a pick size that tavrin does not add is still written, after a note that says so;
# a wheel that tavrin takes gets no note.
foreach(row "8;12;3;3;note: .*tavrin adds wheels of 3 to 7 numbers a game, not 8" "6;10;3;3;^$")
  list(POP_BACK row expected)
  execute_process(
    COMMAND ${WHEELGEN} make ${row} --seconds 1 --jobs 1 --out ${WORK}/pick.bin
    OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/pick.bin OR NOT errors MATCHES "${expected}")
    message(FATAL_ERROR "wheelgen make ${row}: exit ${result}, told:\n${errors}")
  endif()
  file(REMOVE ${WORK}/pick.bin)
endforeach()
