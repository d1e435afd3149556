# tools/plot: pictures and CSV tables of the result files, in Python on
# Debian's interpreter and matplotlib (scripts/setup installs them). Nothing
# to build; its tests run on the result files in plotting/tests/data.
if(NAVCALC_TESTS AND UNIX)
  foreach(group Reading Formulas Geometry SpeedRanges Pictures BrokenInputs)
    add_test(NAME plot_${group}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/plotting/tests/test_plot.py ${group})
    set_tests_properties(plot_${group} PROPERTIES TIMEOUT 120
                         ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1;PLOT_PROGRAMS=${PROJECT_BINARY_DIR}")
  endforeach()
  # The speeds the checks mark and their spans; tables short, long or empty.
  add_test(NAME plot_marks COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/plotting/tests/test_marks.py)
  set_tests_properties(plot_marks PROPERTIES TIMEOUT 120
                       ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1;PLOT_PROGRAMS=${PROJECT_BINARY_DIR}")
endif()
