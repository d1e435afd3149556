# navcalc_calculation_warnings(<target>)
#
# The calculations store every quantity through common::f32 or
# common::single: an implicit narrowing of a double to a float is an error.
function(navcalc_calculation_warnings target)
  target_compile_options(${target} PRIVATE -Wfloat-conversion)
endfunction()

# navcalc_program(<name> SOURCES <source>... TESTS <test source>...)
#
# A console program of the tree: its computation as the library <name>_core
# (from SOURCES, every source of the folder but main.cpp), the program <name>
# as the thin shell main.cpp around it (installed), and its tests <name>_tests (TESTS,
# under tests/), which get the program's path as <NAME>_EXE and their data
# folder tests/data as <NAME>_TESTDATA.
function(navcalc_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;TESTS")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES OR NOT arg_TESTS)
    message(FATAL_ERROR "navcalc_program(${name} SOURCES ... TESTS ...): got ${ARGN}")
  endif()
  add_library(${name}_core STATIC ${arg_SOURCES})
  target_include_directories(${name}_core PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC common)
  navcalc_calculation_warnings(${name}_core)

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_core)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

  if(NAVCALC_TESTS)
    string(TOUPPER ${name} NAME)
    add_executable(${name}_tests ${arg_TESTS})
    target_link_libraries(${name}_tests PRIVATE ${name}_core testsupport GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE
      ${NAME}_EXE="$<TARGET_FILE:${name}>"
      ${NAME}_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
      NAVCALC_EXAMPLES="${PROJECT_SOURCE_DIR}/examples")
    add_dependencies(${name}_tests ${name})
    gtest_discover_tests(${name}_tests)
  endif()
endfunction()
