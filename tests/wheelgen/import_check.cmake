# cmake -DWHEELGEN=... -DWORK=DIR -P import_check.cmake
# wheelgen import, run as a player runs it: a good wheel becomes a BIN file that checks GOOD; bad
# input, a guarantee asked for that does not hold and a wheel with no guarantee end with exit
# code 1, a line that names the file (and the line), and no file written. The imported wheel's
# coverage table follows, and repair leaves it alone.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(import expected_result stdout_pattern stderr_pattern)
  execute_process(COMMAND ${WHEELGEN} import ${ARGN} WORKING_DIRECTORY ${WORK}
                  OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL expected_result OR NOT out MATCHES "${stdout_pattern}" OR
     NOT errors MATCHES "${stderr_pattern}")
    message(FATAL_ERROR "wheelgen import ${ARGN}: exit ${result}\n${out}\n${errors}")
  endif()
endfunction()

function(expect_written files)
  file(GLOB written RELATIVE ${WORK} ${WORK}/*.BIN)
  if(NOT "${written}" STREQUAL "${files}")
    message(FATAL_ERROR "written: '${written}', expected '${files}'")
  endif()
endfunction()

file(WRITE ${WORK}/short.txt "1 2 3 4 5 6\n1 2 3 4 5 7\n\n1 2 3 4 5 8\n1 2 3 4 5 9\n1 2 3 4 5 10\n1 2 3 4 5\n")
import(1 "^$" "wheelgen: short.txt: line 7: 5 numbers, the first game has 6\n" short.txt)
file(WRITE ${WORK}/twice.txt "1 2 3\n4 5 4\n")
import(1 "^$" "wheelgen: twice.txt: line 2: 4 appears twice in the game" twice.txt)
file(WRITE ${WORK}/range.txt "1 2 3\n4 5 12\n")
import(1 "^$" "wheelgen: range.txt: line 2: 12 is outside 1..10" range.txt --numbers 10)
file(WRITE ${WORK}/empty.txt "# nothing\n")
import(1 "^$" "wheelgen: empty.txt: no games" empty.txt)
import(1 "^$" "wheelgen: cannot read missing.txt" missing.txt)
import(1 "^$" "--win and --right go together" twice.txt --win 3)
expect_written("")

# Two games of 1..10 that meet in three positions hold no guarantee.
file(WRITE ${WORK}/weak.txt "1,2,3,4,5\n1,2,3,6,7\n")
import(1 "Win 2: not guaranteed \\(98.41 % of the draws with 5 right\\).*holds no guarantee: nothing written" "^$" weak.txt --numbers 10)
file(WRITE ${WORK}/one.txt "1,2,3,4,5\n")
import(1 "^one.txt: 1 game of 5 numbers over 10 numbers\n" "" one.txt --numbers 10)
expect_written("")

# The Fano plane wins 2 with 2 right; asked for win 3 with 3 right it misses 28 of 35 draws.
file(WRITE ${WORK}/fano.txt "1-2-3\n1-4-5\n1-6-7\n2-4-6\n2-5-7\n3-4-7\n3-5-6\n1,2,3\n")
import(1 "Win 3 with 3 Right: misses 28 of 35 draws with 3 right: nothing written" "warning: line 8: the same game as line 1, kept once" fano.txt --win 3 --right 3)
expect_written("")
import(0 "Win 2 with 2 Right: guaranteed\nWin 3: not guaranteed \\(20.00 % of the draws with 3 right\\)\n.*32007.BIN +pick 3, 7 numbers, 7 games, win 2 with 2 right" "" fano.txt)
expect_written("32007.BIN")
execute_process(COMMAND ${WHEELGEN} check ${WORK}/32007.BIN OUTPUT_VARIABLE out RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT out MATCHES "GOOD")
  message(FATAL_ERROR "the imported wheel does not check GOOD:\n${out}")
endif()
execute_process(COMMAND ${WHEELGEN} check --coverage ${WORK}/32007.BIN OUTPUT_VARIABLE out
                RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT out MATCHES
   "M right     W=1     W=2     W=3\n +1  100.00\n +2  100.00  100.00\n +3  100.00  100.00   20.00\n")
  message(FATAL_ERROR "wheelgen check --coverage:\n${out}")
endif()
# A wheel that holds is left as it is by repair.
file(SHA256 ${WORK}/32007.BIN before)
execute_process(COMMAND ${WHEELGEN} repair 32007.BIN WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE out RESULT_VARIABLE result)
file(SHA256 ${WORK}/32007.BIN after)
if(NOT result EQUAL 0 OR NOT out MATCHES "win 2 with 2 right already holds for all 21 draws" OR
   NOT before STREQUAL after)
  message(FATAL_ERROR "wheelgen repair of a wheel that holds:\n${out}")
endif()

# Escape sequences in the text reach the terminal only as harmless characters.
string(ASCII 27 esc)
file(WRITE ${WORK}/escapes.txt "1 2 3\n4 5 ${esc}[2J${esc}[H${esc}[31m\n")
import(1 "^$" "wheelgen: escapes.txt: line 2: '\\?\\[2J\\?\\[H\\?\\[31m' is not a number\n$" escapes.txt)
# A FIFO under the name is refused at once, not waited on for a writer.
execute_process(COMMAND mkfifo ${WORK}/fifo.txt)
execute_process(COMMAND ${WHEELGEN} import fifo.txt WORKING_DIRECTORY ${WORK} TIMEOUT 10
                ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 1 OR NOT errors MATCHES "cannot read fifo.txt")
  message(FATAL_ERROR "wheelgen import of a FIFO: ${result}\n${errors}")
endif()
execute_process(COMMAND ${WHEELGEN} check fifo.txt WORKING_DIRECTORY ${WORK} TIMEOUT 10
                OUTPUT_VARIABLE out RESULT_VARIABLE result)
if(NOT result EQUAL 1 OR NOT out MATCHES "cannot read")
  message(FATAL_ERROR "wheelgen check of a FIFO: ${result}\n${out}")
endif()
expect_written("32007.BIN")

# A second wheel of the same guarantee would take the first one's file name: it is refused and
# the first stays, unless --force is given or --out names another file; the same wheel imported
# again replaces its file quietly.
file(WRITE ${WORK}/cyclic.txt "1 2 4\n2 3 5\n3 4 6\n4 5 7\n1 5 6\n2 6 7\n1 3 7\n")
file(SHA256 ${WORK}/32007.BIN fano)
import(1 "Win 2 with 2 Right: guaranteed" "wheelgen: 32007.BIN holds another wheel \\(pick 3, 7 numbers, 7 games, win 2 with 2 right\\); not replaced\nwheelgen: give --force to replace it, or --out FILE.BIN to write another file\n$" cyclic.txt)
file(SHA256 ${WORK}/32007.BIN kept)
import(0 "32007.BIN" "warning: line 8: the same game as line 1, kept once\n$" fano.txt)
file(SHA256 ${WORK}/32007.BIN again)
if(NOT kept STREQUAL fano OR NOT again STREQUAL fano)
  message(FATAL_ERROR "32007.BIN changed: another wheel took its place, or the same wheel did not")
endif()
import(0 "CYCLIC.BIN +pick 3, 7 numbers, 7 games, win 2 with 2 right" "^$" cyclic.txt --out CYCLIC.BIN)
import(0 "32007.BIN" "^$" cyclic.txt --force)
file(SHA256 ${WORK}/32007.BIN forced)
file(SHA256 ${WORK}/CYCLIC.BIN cyclic)
if(NOT forced STREQUAL cyclic)
  message(FATAL_ERROR "wheelgen import --force did not replace 32007.BIN")
endif()

# check and repair on a wheel written as text say it is text and name the command for it.
execute_process(COMMAND ${WHEELGEN} check fano.txt WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE out RESULT_VARIABLE result)
if(NOT result EQUAL 1 OR NOT out STREQUAL "fano.txt\n  FAIL the file is text, not a BIN wheel: for a wheel written as text, run wheelgen import fano.txt\n  NOT GOOD\n")
  message(FATAL_ERROR "wheelgen check on a text wheel: ${result}\n${out}")
endif()
execute_process(COMMAND ${WHEELGEN} repair fano.txt WORKING_DIRECTORY ${WORK}
                ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 1 OR NOT errors MATCHES "^wheelgen: fano.txt: the file is text, not a BIN wheel: for a wheel written as text, run wheelgen import fano.txt\n$")
  message(FATAL_ERROR "wheelgen repair on a text wheel: ${result}\n${errors}")
endif()
