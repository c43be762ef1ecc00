# The Debian packages: each package's own documents, and CPack's settings for
# the split. Included by package.cmake.
if(NOT STUDENT_DEQUE_BUILD_SHARED OR NOT STUDENT_DEQUE_BUILD_STATIC)
  message(FATAL_ERROR "STUDENT_DEQUE_DEBIAN_PACKAGES needs both STUDENT_DEQUE_BUILD_SHARED and "
                      "STUDENT_DEQUE_BUILD_STATIC")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.cmake)
if(NOT STUDENT_DEQUE_GZIP)
  message(FATAL_ERROR "the Debian packages need gzip")
endif()
# The packages are made by the project itself, so they are native: their
# version is the project's, with no Debian revision.
set(debian_version ${PROJECT_VERSION})
set(package_lib libstudent-deque${PROJECT_VERSION_MAJOR})
set(package_dev libstudent-deque-dev)
set(package_demo student-deque-demo)

# Each package's copyright file (machine-readable, with the licence's own
# text), and the changelog, in Debian's format and as it stands.
set(debian_dir ${PROJECT_BINARY_DIR}/debian)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_lines)
set(licence_text "")
set(copyright_holder "")
foreach(line IN LISTS licence_lines)
  if(line MATCHES "^Copyright \\(c\\) (.*)$")
    set(copyright_holder "${CMAKE_MATCH_1}")
  elseif(copyright_holder AND line STREQUAL "")
    string(APPEND licence_text " .\n")
  elseif(copyright_holder)
    string(APPEND licence_text " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "^ \\.\n" "" licence_text "${licence_text}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${debian_dir}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md
                                                               ${PROJECT_SOURCE_DIR}/LICENSE)
student_deque_debian_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${debian_dir}/changelog student-deque
    "${CPACK_PACKAGE_CONTACT}")
execute_process(COMMAND ${STUDENT_DEQUE_GZIP} -9nc INPUT_FILE ${debian_dir}/changelog OUTPUT_FILE
                        ${debian_dir}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)

# The library's symbols, each with the version that brought it, and the
# trigger that updates the dynamic linker's cache.
set(symbols "libstudent_deque.so.${PROJECT_VERSION_MAJOR} ${package_lib} #MINVER#\n")
string(APPEND symbols "* Build-Depends-Package: ${package_dev}\n")
foreach(operation IN LISTS STUDENT_DEQUE_OPERATIONS)
  string(APPEND symbols " ${operation}@Base ${STUDENT_DEQUE_SINCE_${operation}}\n")
endforeach()
file(WRITE ${debian_dir}/symbols "${symbols}")
file(COPY ${CMAKE_CURRENT_LIST_DIR}/debian/triggers DESTINATION ${debian_dir})

# One package for each part, as a group of the part and its documents, which
# only an install of that group puts in: part, group, package. The changelog
# is Debian's changelog.gz alone, made from CHANGELOG.md. The development
# package takes the pkg-config file too.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(deb_parts pkgconfig)
foreach(entry runtime:LIB:${package_lib} development:DEV:${package_dev} demo:DEMO:${package_demo})
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 part)
  list(GET entry 1 group)
  list(GET entry 2 package)
  install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${part}_doc EXCLUDE_FROM_ALL)
  string(TOUPPER ${part} part_upper)
  set(CPACK_COMPONENT_${part_upper}_GROUP ${group})
  set(CPACK_COMPONENT_${part_upper}_DOC_GROUP ${group})
  set(CPACK_DEBIAN_${group}_PACKAGE_NAME ${package})
  list(APPEND deb_parts ${part} ${part}_doc)
endforeach()
set(CPACK_COMPONENT_PKGCONFIG_GROUP DEV)
# The library and its development files install side by side for several
# architectures, as their files lie in the architecture's own directories.
set(deb_multiarch_same ${package_lib} ${package_dev})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(CPACK_DEBIAN_LIB_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIB_PACKAGE_CONTROL_EXTRA ${debian_dir}/symbols ${debian_dir}/triggers)
set(CPACK_DEBIAN_LIB_DESCRIPTION
    "double-ended queue of student records (shared library)
A small C library: a double-ended queue of student records (registration
number, name, three marks), with an opaque handle and twelve operations to
create and release a deque, insert, remove and look at records at either
end, and print them. Records are copied in and out by value, one heap node
each; a failure is reported by the result and changes nothing.

This package holds the shared library.")

set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${package_lib} (= ${debian_version})")
set(CPACK_DEBIAN_DEV_DESCRIPTION
    "double-ended queue of student records (development files)
A small C library: a double-ended queue of student records, with an opaque
handle and twelve operations, usable from C and C++.

This package holds what a program needs to build against it: the header,
the static archive, the link to the shared library, the CMake package, the
pkg-config file and the manual page student_deque(3).")

set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_DEMO_DESCRIPTION
    "demonstration of a double-ended queue of student records
student_deque_demo runs one fixed script against a deque of four sample
student records, inserting at alternating ends, querying, listing and
removing at both ends, prints what it sees and waits for a key.

It shows the library of the libstudent-deque-dev package at work.")

