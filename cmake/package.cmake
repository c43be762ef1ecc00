# Release packages through CPack: a .tar.gz on Linux, and with
# STUDENT_DEQUE_DEBIAN_PACKAGES the Debian packages too; a .zip for Windows.
#
# The Debian packages follow Debian's split of a library:
#   libstudent-deque1      the shared library (runtime)
#   libstudent-deque-dev   the header, the static archive, the shared
#                          library's link, the CMake package, the pkg-config
#                          file and man page 3 (development)
#   student-deque-demo     the program and man page 1 (demo)
# each with its own copyright file and changelog, all from this one tree,
# which builds both kinds of library; the program is linked to the archive.
include(${CMAKE_CURRENT_LIST_DIR}/dates.cmake)

option(STUDENT_DEQUE_DEBIAN_PACKAGES "Make the Debian packages as well (needs both kinds of library)" OFF)

set(CPACK_PACKAGE_NAME student_deque)
set(CPACK_PACKAGE_VENDOR "The student_deque authors")
set(CPACK_PACKAGE_CONTACT "The student_deque authors <student-deque@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "double-ended queue of student records, with a demonstration")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
elseif(STUDENT_DEQUE_DEBIAN_PACKAGES)
  set(CPACK_GENERATOR TGZ DEB)
else()
  set(CPACK_GENERATOR TGZ)
endif()

# The date of every file in the packages, so that the same commit gives the
# same bytes: SOURCE_DATE_EPOCH when the packager sets it, else the last
# commit's date when the packages are made, else (outside git) the date of
# this version in the changelog.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md release_line REGEX "^## \\[${PROJECT_VERSION}\\] - ")
if(NOT release_line MATCHES " - ([0-9-]+)$")
  message(FATAL_ERROR "CHANGELOG.md has no entry '## [${PROJECT_VERSION}] - YYYY-MM-DD' for this version")
endif()
student_deque_epoch(release_epoch ${CMAKE_MATCH_1})
find_package(Git QUIET)

if(STUDENT_DEQUE_DEBIAN_PACKAGES AND NOT WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
endif()

# The archives take these parts of the install, one after the other.
set(archive_projects "")
foreach(part IN LISTS student_deque_archive_parts)
  list(APPEND archive_projects ${PROJECT_BINARY_DIR} ${PROJECT_NAME} ${part} /)
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/cpack-project.cmake.in ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)
