# Installs the header, the static library and the demo, and exports a CMake
# package and a pkg-config file so that other projects can use the module.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

target_include_directories(student_deque INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(
  TARGETS student_deque
  EXPORT student_deque_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS student_deque_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/student_deque)
install(
  EXPORT student_deque_targets
  NAMESPACE student_deque::
  FILE student_deque-targets.cmake
  DESTINATION ${package_dir})
configure_package_config_file(cmake/student_deque-config.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/student_deque-config.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/student_deque-config-version.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/student_deque-config.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/student_deque-config-version.cmake DESTINATION ${package_dir})

# The static library needs the C++ runtime, which a C program's link line
# would not bring in by itself.
if(MINGW)
  set(PC_CXX_RUNTIME "-lstdc++")
else()
  set(PC_CXX_RUNTIME "-lstdc++ -lm")
endif()
# The prefix is found from the file's own place, so that an install with
# --prefix, or a moved tree, still points at its own header and library.
file(RELATIVE_PATH PC_PREFIX_FROM_PCFILEDIR "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" PC_PREFIX_FROM_PCFILEDIR "${PC_PREFIX_FROM_PCFILEDIR}")
configure_file(cmake/student_deque.pc.in ${CMAKE_CURRENT_BINARY_DIR}/student_deque.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/student_deque.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
