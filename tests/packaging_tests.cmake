# The install tree, the release packages and other projects that use the
# module: through the installed CMake package, pkg-config and the sources.

# The Debian packages are made for the build machine, whatever this build's
# target; a build for another Linux architecture has nothing here to prove.
if(CMAKE_CROSSCOMPILING AND NOT WIN32)
  return()
endif()

if(TARGET student_deque_demo)
  set(with_demo ON)
else()
  set(with_demo OFF)
endif()
set(tool_flags
    "-DGENERATOR=${CMAKE_GENERATOR}" -DC_COMPILER=${CMAKE_C_COMPILER} -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
    "-DC_FLAGS=${CMAKE_C_FLAGS}" "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}" "-DLINK_FLAGS=${CMAKE_EXE_LINKER_FLAGS}")

# The release packages, unpacked and used.
set(package_check
    -DBUILD_DIR=${PROJECT_BINARY_DIR} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/packages
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DGOLDEN=${golden}/demo.txt -DCPACK=${CMAKE_CPACK_COMMAND}
    -DWITH_DEMO=${with_demo} "-DGENERATOR=${CMAKE_GENERATOR}")
find_program(PKG_CONFIG_EXECUTABLE pkg-config)
if(WIN32)
  list(APPEND package_check -DWINDOWS=ON -DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR})
else()
  find_program(DPKG_DEB dpkg-deb)
  list(APPEND package_check -DDPKG_DEB=${DPKG_DEB} -DPKG_CONFIG=${PKG_CONFIG_EXECUTABLE})
endif()
if(WIN32 OR (DPKG_DEB AND PKG_CONFIG_EXECUTABLE))
  add_test(NAME packages COMMAND ${CMAKE_COMMAND} ${package_check} -P
                                 ${CMAKE_CURRENT_SOURCE_DIR}/package/check.cmake)
  set_tests_properties(packages PROPERTIES LABELS packaging)
else()
  left_out("dpkg-deb and pkg-config" packages)
endif()

if(CMAKE_CROSSCOMPILING)
  return()
endif()
# The packager's flags over the project's, on an ELF platform.
if(NOT WIN32 AND NOT APPLE AND CMAKE_READELF AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_test(NAME packager_flags
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/flags
                   "-DGENERATOR=${CMAKE_GENERATOR}" -DC_COMPILER=${CMAKE_C_COMPILER}
                   -DCXX_COMPILER=${CMAKE_CXX_COMPILER} -DREADELF=${CMAKE_READELF} -P
                   ${CMAKE_CURRENT_SOURCE_DIR}/package/flags.cmake)
  set_tests_properties(packager_flags PROPERTIES LABELS packaging)
endif()

set(consumers find_package find_package_c subdirectory subdirectory_c subproject_clean)
if(with_demo)
  list(APPEND consumers moved_install)
endif()
if(STUDENT_DEQUE_BUILD_STATIC)
  list(APPEND consumers find_package_static shared_library)
endif()
if(PKG_CONFIG_EXECUTABLE)
  list(APPEND consumers pkgconfig)
  if(STUDENT_DEQUE_BUILD_STATIC)
    list(APPEND consumers pkgconfig_static)
  endif()
else()
  left_out(pkg-config "consumer_pkgconfig consumer_pkgconfig_static")
endif()
set(shared NO)
if(STUDENT_DEQUE_BUILD_SHARED)
  set(shared YES)
endif()
foreach(case IN LISTS consumers)
  add_test(NAME consumer_${case}
           COMMAND ${CMAKE_COMMAND} -DCASE=${case} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                   -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/consumers/${case}
                   ${tool_flags} -DPKG_CONFIG=${PKG_CONFIG_EXECUTABLE} -DGOLDEN=${golden}/demo.txt
                   -DOBJDUMP=${CMAKE_OBJDUMP} -DSHARED=${shared}
                   -DINSTALL_PREFIX=${CMAKE_INSTALL_PREFIX}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/consumer/run.cmake)
  set_tests_properties(consumer_${case} PROPERTIES LABELS packaging)
endforeach()
