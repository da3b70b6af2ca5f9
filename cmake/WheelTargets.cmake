# Helpers shared by the subsystem folders.

# wheel_test(<name> SOURCES <files...> LIBS <libs...>)
# One GoogleTest executable, registered with CTest under <name>.
function(wheel_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT WHEEL_TESTS)
    return()
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "WHEEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};WHEEL_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# wheel_fuzz_target(<name> SOURCE <file> LIBS <libs...> CORPUS <dir>)
# The source defines LLVMFuzzerTestOneInput (it may include tests/fuzz/fuzz_files.h). Every
# build makes a replay program that feeds each file of the corpus through it (run by CTest);
# a WHEEL_FUZZ build also makes the libFuzzer program fuzz_<name>.
function(wheel_fuzz_target name)
  cmake_parse_arguments(F "" "SOURCE;CORPUS" "LIBS" ${ARGN})
  if(WHEEL_FUZZ)
    add_executable(fuzz_${name} ${F_SOURCE})
    target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  elseif(WHEEL_TESTS)
    add_executable(replay_${name} ${F_SOURCE} ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cc)
    target_link_libraries(replay_${name} PRIVATE ${F_LIBS})
    target_include_directories(replay_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    set_target_properties(replay_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME replay_${name} COMMAND replay_${name} ${F_CORPUS})
  endif()
endfunction()

# wheel_bench(<name> SOURCES <files...> LIBS <libs...>)
function(wheel_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
