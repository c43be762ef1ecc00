# The hardening and path mapping of this project's own release builds, asked
# for with STUDENT_DEQUE_HARDEN and STUDENT_DEQUE_REPRODUCIBLE. A distribution
# builds with neither: it passes its own flags (dpkg-buildflags, through
# CFLAGS, CXXFLAGS and LDFLAGS) and CMAKE_BUILD_TYPE=None, and CMake uses
# them as they are.
#
# The flags go in front of CMAKE_<LANG>_FLAGS, which holds the environment's
# CFLAGS and CXXFLAGS, so that where the two disagree the caller's win.
if(STUDENT_DEQUE_HARDEN AND NOT WIN32 AND NOT APPLE AND CMAKE_C_COMPILER_ID MATCHES "GNU|Clang")
  # A caller who chooses the fortify level for a language, with a level or
  # none, keeps it, with no redefinition warned of; the compiler may define
  # one of its own, hence the -U.
  foreach(lang C CXX)
    set(own_compile "-fstack-protector-strong -fstack-clash-protection")
    if(NOT "${CMAKE_${lang}_FLAGS}" MATCHES "_FORTIFY_SOURCE")
      string(PREPEND own_compile "-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 ")
    endif()
    string(STRIP "${own_compile} ${CMAKE_${lang}_FLAGS}" CMAKE_${lang}_FLAGS)
  endforeach()
  foreach(kind EXE SHARED MODULE)
    string(STRIP "-Wl,-z,relro -Wl,-z,now ${CMAKE_${kind}_LINKER_FLAGS}" CMAKE_${kind}_LINKER_FLAGS)
  endforeach()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  unset(own_compile)
endif()
if(STUDENT_DEQUE_REPRODUCIBLE AND CMAKE_C_COMPILER_ID MATCHES "GNU|Clang")
  # Added as options, not to the flags' string, since a path may hold a space.
  # The sources map with their slash, so that files are named relative to
  # the tree; the build directory maps to "." without one, since the
  # compile's working directory, which the debug information records, ends
  # in none.
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=" "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
endif()
# A Windows linker writes the time of the link into every program and DLL;
# without it the same sources give the same bytes.
if(MINGW)
  add_link_options(LINKER:--no-insert-timestamp)
endif()
