# Installs the header, the library (static or shared), the demo and the
# licence, and exports a CMake package and a pkg-config file so that other
# projects can use the module.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

target_include_directories(student_deque INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(
  TARGETS student_deque
  EXPORT student_deque_targets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TARGET student_deque_demo)
  # The demo finds a shared library through a path relative to itself, so an
  # install tree still works after it is moved.
  if(NOT WIN32 AND NOT APPLE)
    file(RELATIVE_PATH bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
    set_target_properties(student_deque_demo PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
  endif()
  install(TARGETS student_deque_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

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

# The library needs only the C library, so the link flags name nothing else.
# A user of the Windows DLL declares the operations as imported.
set(PC_CFLAGS_EXTRA "")
if(WIN32 AND student_deque_type STREQUAL "SHARED_LIBRARY")
  set(PC_CFLAGS_EXTRA " -DSTUDENT_DEQUE_API=__declspec(dllimport)")
endif()
# The prefix is found from the file's own place, so that an install with
# --prefix, or a moved tree, still points at its own header and library.
file(RELATIVE_PATH PC_PREFIX_FROM_PCFILEDIR "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" PC_PREFIX_FROM_PCFILEDIR "${PC_PREFIX_FROM_PCFILEDIR}")
configure_file(cmake/student_deque.pc.in ${CMAKE_CURRENT_BINARY_DIR}/student_deque.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/student_deque.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
