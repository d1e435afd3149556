# The fitting program of the derived series sets (writes the series table
# source): fit-series <bseries-1975.tsv> <series_table.cpp>
add_executable(fit-series ${CMAKE_CURRENT_LIST_DIR}/fit_series.cpp)
find_package(Threads REQUIRED)
target_link_libraries(fit-series PRIVATE Threads::Threads)
target_include_directories(fit-series PRIVATE ${PROJECT_SOURCE_DIR})
navcalc_calculation_warnings(fit-series)

# The program writes the committed table byte for byte. About 100 CPU-seconds:
# skipped unless NAVCALC_FIT_SERIES=1 (scripts/compare-builds sets it).
if(NAVCALC_TESTS)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME fit_series_regenerates_the_table
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/tests/fit_series_regenerates.py
      $<TARGET_FILE:fit-series> ${PROJECT_SOURCE_DIR})
  set_tests_properties(fit_series_regenerates_the_table PROPERTIES
    LABELS slow SKIP_RETURN_CODE 77 PROCESSORS 4 TIMEOUT 600)
endif()
