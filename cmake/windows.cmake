# The 32-bit Windows build (MinGW-w64, see cmake/mingw-i686.cmake): every
# program and the DLL link the compiler's runtime statically (libgcc,
# libstdc++, winpthread), so nothing but system DLLs has to be copied next to
# the host application; seacalc.dll takes its export table from seacalc.def,
# generated from seacalc/frame/export_list.h.

# Applies to every target of the tree: printf and strtod of the MinGW runtime
# rather than those of msvcrt.dll (exact conversions, as in the Linux build);
# <windows.h> without the GDI and min/max macros (TextOut, min and max would
# otherwise rename or break our own names); the static runtime for every
# program and DLL.
function(navcalc_windows_static_runtime dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    target_compile_definitions(${t} PRIVATE __USE_MINGW_ANSI_STDIO=1 NOGDI NOMINMAX)
    if(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      target_link_options(${t} PRIVATE -static -static-libgcc -static-libstdc++)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    navcalc_windows_static_runtime(${sub})
  endforeach()
endfunction()

# The Windows test host (tests/windows): loads seacalc.dll the way the host
# application does and runs the two programs.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tests/windows ${CMAKE_BINARY_DIR}/tests/windows)

navcalc_windows_static_runtime(${PROJECT_SOURCE_DIR})

if(TARGET seacalc)
  # "seacalc.dll", not "libseacalc.dll"; the export table comes from the .def
  # file generated in seacalc/frame (which also keeps every other symbol out
  # of it).
  set_target_properties(seacalc PROPERTIES PREFIX "" IMPORT_PREFIX "")
  # No fuzzy matching of "name" to "name@bytes": an entry point compiled
  # without __stdcall fails the link instead of being exported wrongly.
  target_link_options(seacalc PRIVATE -Wl,--disable-stdcall-fixup)
endif()
