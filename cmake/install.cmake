# Where cmake --install puts what a user runs, relative to the prefix:
# the programs (turnwise, dragwise, seacalc-call, navcalc-sweep, plot) in
# CMAKE_INSTALL_BINDIR, the libraries libseacalc and libnavcalc in
# CMAKE_INSTALL_LIBDIR, tools/plot with its package and the list of the
# exchange files in CMAKE_INSTALL_DATADIR/navcalc, the Python module in
# NAVCALC_PYTHON_INSTALL_DIR (python/CMakeLists.txt), the C++ headers and
# CMake package in the component "devel". A wheel (setup.py) sets these
# folders inside the package and installs the components "runtime" and
# "python" only.
include(GNUInstallDirs)

# navcalc_relative_path(<variable> <from folder> <to folder>): the path from
# one install folder to another, for an RPATH or a program's look-up of
# another ("../lib").
function(navcalc_relative_path variable from to)
  file(RELATIVE_PATH path /prefix/${from} /prefix/${to})
  string(REGEX REPLACE "/$" "" path "${path}")
  if(NOT path)
    set(path .)
  endif()
  set(${variable} ${path} PARENT_SCOPE)
endfunction()

navcalc_relative_path(NAVCALC_BIN_TO_LIB ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBDIR})
set(NAVCALC_PLOT_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/navcalc/tools)
