# dragwise-factors: prints the speed-independent factors that dragwise
# computes for the hull of an input file (docs/validation.md).
add_executable(dragwise-factors ${CMAKE_CURRENT_LIST_DIR}/dragwise_factors.cpp)
target_link_libraries(dragwise-factors PRIVATE dragwise_core)
navcalc_calculation_warnings(dragwise-factors)

if(NAVCALC_TESTS AND UNIX)
  add_executable(dragwise_factors_tests ${CMAKE_CURRENT_LIST_DIR}/tests/dragwise_factors_test.cpp)
  target_link_libraries(dragwise_factors_tests PRIVATE testsupport GTest::gtest_main)
  target_compile_definitions(dragwise_factors_tests PRIVATE DRAGWISE_FACTORS="$<TARGET_FILE:dragwise-factors>")
  add_dependencies(dragwise_factors_tests dragwise-factors)
  gtest_discover_tests(dragwise_factors_tests)
endif()
