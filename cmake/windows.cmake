# The 32-bit Windows build (MinGW-w64, see cmake/mingw-i686.cmake): every
# program and the DLL link the compiler's runtime statically (libgcc,
# libstdc++, winpthread), so nothing but system DLLs has to be copied next to
# the host application; seacalc.dll takes its export table from seacalc.def.

# printf/strtod of the MinGW runtime rather than those of msvcrt.dll, so that
# number fields are converted exactly, as in the Linux build.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)

# Applies the static runtime to every program and DLL of the tree.
function(navcalc_windows_static_runtime dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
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
  # "seacalc.dll", not "libseacalc.dll"; the export table from the .def file
  # (which also keeps every other symbol out of it).
  set_target_properties(seacalc PROPERTIES PREFIX "" IMPORT_PREFIX "")
  target_sources(seacalc PRIVATE ${PROJECT_SOURCE_DIR}/seacalc/frame/seacalc.def)
  target_link_options(seacalc PRIVATE -Wl,--enable-stdcall-fixup)
endif()
