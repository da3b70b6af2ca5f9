# cmake -DWHEELGEN=... -DWORK=DIR -P usage_errors.cmake
# A command line wheelgen cannot take is told in one line, with one more that points to --help,
# not the whole usage; a number out of its range says which bound it passes, and a word that is
# no number says so. --help still shows the whole usage, and gives power numbers the names other
# programs use.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(help "Try 'wheelgen --help' for more information.\n")
foreach(row
    "make six 10 3 4|K 'six' is not a number 0..255"
    "make 6 10 3 4 --seconds -5|--seconds '-5' must be at least 1"
    "best 6 10 3 4 --seconds -5|--seconds '-5' must be at least 0"
    "make 6 10 3 4 --seconds 2000000000|--seconds '2000000000' must be at most 1000000000"
    "make 6 10 3 4 --seconds 1.5|--seconds '1.5' is not a whole number"
    "repair x.BIN --seconds 99999999|--seconds '99999999' must be at most 86400"
    "make 6 300 3 4|N '300' must be at most 255"
    "import x.txt --numbers 0|--numbers '0' must be at least 1"
    "newlib X.WLB --title T --pick 3|--pick '3' must be at least 4"
    "recipe|recipe needs one recipe file"
    "frobnicate|unknown command frobnicate")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 command)
  list(GET row 1 told)
  separate_arguments(words UNIX_COMMAND "${command}")
  execute_process(COMMAND ${WHEELGEN} ${words} WORKING_DIRECTORY ${WORK}
                  OUTPUT_VARIABLE out ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 1 OR NOT out STREQUAL "" OR NOT errors STREQUAL "wheelgen: ${told}\n${help}")
    message(FATAL_ERROR "wheelgen ${command}: exit ${result}\n${out}\n${errors}")
  endif()
endforeach()

execute_process(COMMAND ${WHEELGEN} --help OUTPUT_VARIABLE out RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT out MATCHES "wheelgen make K N W M.*wheelgen version3 LIBRARY.WLB" OR
   NOT out MATCHES "\\(power\n +numbers are what other programs call key numbers or bankers")
  message(FATAL_ERROR "wheelgen --help lacks the whole usage or the names of power numbers:\n${out}")
endif()
