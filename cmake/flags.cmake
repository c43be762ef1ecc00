# The compiler and linker flags of this project's own builds, in the order a
# distribution expects: first what the build type and this project choose,
# then the packager's CFLAGS, CXXFLAGS, CPPFLAGS and LDFLAGS, each once, so
# that where two disagree the packager's win.
#
# CMake reads CFLAGS, CXXFLAGS and LDFLAGS from the environment on the first
# configure, but writes them before the build type's flags and ignores
# CPPFLAGS. So for a single-configuration build the build type's flags move
# to the front here, and CPPFLAGS is read as CMake reads the others.
set(STUDENT_DEQUE_CPPFLAGS "$ENV{CPPFLAGS}"
    CACHE STRING "Preprocessor flags for C and C++ (from CPPFLAGS at the first configure)")

set(own_compile "")
set(own_link "")
if(STUDENT_DEQUE_HARDEN AND NOT WIN32 AND NOT APPLE AND CMAKE_C_COMPILER_ID MATCHES "GNU|Clang")
  # The set Debian builds with. A packager who chooses the fortify level
  # keeps it; the compiler may define one of its own, hence the -U.
  if(NOT "${CMAKE_C_FLAGS} ${CMAKE_CXX_FLAGS} ${STUDENT_DEQUE_CPPFLAGS}" MATCHES "_FORTIFY_SOURCE")
    string(APPEND own_compile " -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2")
  endif()
  string(APPEND own_compile " -fstack-protector-strong -fstack-clash-protection")
  string(APPEND own_link " -Wl,-z,relro -Wl,-z,now")
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()
if(STUDENT_DEQUE_REPRODUCIBLE AND CMAKE_C_COMPILER_ID MATCHES "GNU|Clang")
  # Added as options, not to the flags' string, since a path may hold a space.
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=" "-ffile-prefix-map=${PROJECT_BINARY_DIR}/=")
endif()

get_property(student_deque_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
set(config "")
if(NOT student_deque_multi_config AND CMAKE_BUILD_TYPE)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
endif()
foreach(lang C CXX)
  set(first "")
  if(config)
    set(first "${CMAKE_${lang}_FLAGS_${config}}")
    set(CMAKE_${lang}_FLAGS_${config} "")
  endif()
  set(last "${CMAKE_${lang}_FLAGS}")
  # debhelper hands CPPFLAGS over inside CFLAGS and CXXFLAGS already.
  string(FIND " ${last} " " ${STUDENT_DEQUE_CPPFLAGS} " folded)
  if(STUDENT_DEQUE_CPPFLAGS AND folded EQUAL -1)
    set(last "${STUDENT_DEQUE_CPPFLAGS} ${last}")
  endif()
  string(STRIP "${first} ${own_compile} ${last}" CMAKE_${lang}_FLAGS)
endforeach()
foreach(kind EXE SHARED MODULE)
  set(first "")
  if(config)
    set(first "${CMAKE_${kind}_LINKER_FLAGS_${config}}")
    set(CMAKE_${kind}_LINKER_FLAGS_${config} "")
  endif()
  string(STRIP "${first} ${own_link} ${CMAKE_${kind}_LINKER_FLAGS}" CMAKE_${kind}_LINKER_FLAGS)
endforeach()
unset(first)
unset(last)
unset(config)
