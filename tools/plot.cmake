# tools/plot: pictures and CSV tables of the result files, in Python on
# Debian's interpreter and matplotlib (scripts/setup installs them). Nothing
# to build; its tests run on the result files of plotting/tests/fixtures.py.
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

# Installed: the tool with its package and the list of the exchange files it
# reads (plotting/exchange.py finds it two folders up, as in this tree), and
# bin/plot, which starts it with the installed programs for its checks.
if(UNIX)
  install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/plot DESTINATION ${NAVCALC_PLOT_INSTALL_DIR} COMPONENT runtime)
  install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/plotting DESTINATION ${NAVCALC_PLOT_INSTALL_DIR} COMPONENT runtime
    PATTERN tests EXCLUDE PATTERN __pycache__ EXCLUDE)
  install(FILES ${PROJECT_SOURCE_DIR}/common/exchange_list.h DESTINATION ${NAVCALC_PLOT_INSTALL_DIR}/../common
    COMPONENT runtime)
  navcalc_relative_path(NAVCALC_PLOT_FROM_BIN ${CMAKE_INSTALL_BINDIR} ${NAVCALC_PLOT_INSTALL_DIR})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/plot-launcher.in ${CMAKE_CURRENT_BINARY_DIR}/plot-launcher @ONLY)
  install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/plot-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME plot
    COMPONENT runtime)
endif()
