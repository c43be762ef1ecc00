# Installs the module, the demo and their documents, and exports a CMake
# package and a pkg-config file so that other projects can use the module.
#
# What is installed falls in parts, the split of Debian's libraries:
#   runtime       the shared library alone (the DLL on Windows)
#   development   the header, the static archive, the shared library's link,
#                 the CMake package, man page 3
#   pkgconfig     the pkg-config file
#   demo          the demonstration program, the learner's program and their
#                 man pages 1
#   docs          the licence and the changelog
include(GNUInstallDirs)
# The directories an install makes are 755 whatever the umask, as its files
# are 644 and its programs 755, so that an archive of the install is the
# same bytes for every builder.
if(NOT DEFINED CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS)
  set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                  WORLD_READ WORLD_EXECUTE)
endif()
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/operations.cmake)

foreach(target IN LISTS student_deque_targets)
  target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endforeach()

install(
  TARGETS ${student_deque_targets}
  EXPORT student_deque_targets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)

# Manual pages, installed as they are written: a distribution's tools
# compress them its own way. man 3 and any operation's name opens the
# library's page, through a page of one line that sources it, as man's own
# convention for another name of a page has it (debhelper makes each a
# link).
install(FILES ${PROJECT_SOURCE_DIR}/man/student_deque.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
        COMPONENT development)
set(man_build_dir ${PROJECT_BINARY_DIR}/man)
set(aliases "")
foreach(operation IN LISTS STUDENT_DEQUE_OPERATIONS)
  file(CONFIGURE OUTPUT ${man_build_dir}/${operation}.3 CONTENT ".so man3/student_deque.3\n")
  list(APPEND aliases ${man_build_dir}/${operation}.3)
endforeach()
install(FILES ${aliases} DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT development)

if(TARGET student_deque_demo)
  # A demo linked to the shared library finds it through a path relative to
  # itself, so an install tree still works after it is moved; in a
  # directory the loader searches anyway, such as a distribution's, it needs
  # none.
  list(FIND CMAKE_C_IMPLICIT_LINK_DIRECTORIES ${CMAKE_INSTALL_FULL_LIBDIR} compiler_dir)
  list(FIND CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES ${CMAKE_INSTALL_FULL_LIBDIR} platform_dir)
  if(STUDENT_DEQUE_BUILD_SHARED AND compiler_dir EQUAL -1 AND platform_dir EQUAL -1 AND NOT WIN32 AND NOT APPLE)
    file(RELATIVE_PATH bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
    set_target_properties(student_deque_demo PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
  endif()
  install(TARGETS student_deque_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT demo)
  install(FILES ${PROJECT_SOURCE_DIR}/man/student_deque_demo.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT demo)
endif()
# The learner's program carries its own copy of the module, so it needs no
# library at run time; it goes with the demo, whose script it draws.
if(TARGET student_deque_explore)
  install(TARGETS student_deque_explore RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT demo)
  install(FILES ${PROJECT_SOURCE_DIR}/man/student_deque_explore.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT demo)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT docs)

# Windows has no man to read the pages with: its package carries them as
# HTML too, made by the build machine's mandoc.
if(WIN32)
  find_program(MANDOC_EXECUTABLE mandoc)
  set(STUDENT_DEQUE_MAN_HTML ${MANDOC_EXECUTABLE})
  if(MANDOC_EXECUTABLE)
    set(pages ${PROJECT_SOURCE_DIR}/man/student_deque.3)
    foreach(program student_deque_demo student_deque_explore)
      if(TARGET ${program})
        list(APPEND pages ${PROJECT_SOURCE_DIR}/man/${program}.1)
      endif()
    endforeach()
    set(html "")
    foreach(page IN LISTS pages)
      get_filename_component(name ${page} NAME)
      add_custom_command(
        OUTPUT ${man_build_dir}/${name}.html
        COMMAND ${CMAKE_COMMAND} -DMANDOC=${MANDOC_EXECUTABLE} -DPAGE=${page} -DOUT=${man_build_dir}/${name}.html -P
                ${CMAKE_CURRENT_LIST_DIR}/man-html.cmake
        DEPENDS ${page} ${CMAKE_CURRENT_LIST_DIR}/man-html.cmake
        VERBATIM)
      list(APPEND html ${man_build_dir}/${name}.html)
    endforeach()
    add_custom_target(student_deque_man_html ALL DEPENDS ${html})
    install(FILES ${html} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT docs)
  else()
    message(STATUS "mandoc not found: the manual pages are installed as troff only, with no HTML for Windows")
  endif()
endif()

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/student_deque)
install(
  EXPORT student_deque_targets
  NAMESPACE student_deque::
  FILE student_deque-targets.cmake
  DESTINATION ${package_dir}
  COMPONENT development)
configure_package_config_file(cmake/student_deque-config.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/student_deque-config.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/student_deque-config-version.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/student_deque-config.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/student_deque-config-version.cmake DESTINATION ${package_dir}
        COMPONENT development)

# The library needs only the C library, so the link flags name nothing else.
# A user of a Windows DLL with no archive beside it declares the operations
# as imported.
set(PC_CFLAGS_EXTRA "")
if(WIN32 AND NOT student_deque_archive)
  set(PC_CFLAGS_EXTRA " -DSTUDENT_DEQUE_API=__declspec(dllimport)")
endif()
# The file finds the prefix from its own place, so that an install with
# --prefix, or a moved tree, still points at its own header and library;
# configured for /usr, a distribution's prefix, it names the prefix instead,
# as pkg-config must see it to leave the system's directories off the
# command line.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(PC_PREFIX /usr)
else()
  file(RELATIVE_PATH pc_up "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
  string(REGEX REPLACE "/$" "" pc_up "${pc_up}")
  set(PC_PREFIX "\${pcfiledir}/${pc_up}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/student_deque.pc.in ${PROJECT_BINARY_DIR}/student_deque.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/student_deque.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT pkgconfig)
