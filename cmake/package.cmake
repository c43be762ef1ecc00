# Release packages through CPack: a .tar.gz and a .deb on Linux, a .zip for
# Windows, each holding what the install rules put in the prefix.
set(CPACK_PACKAGE_NAME student_deque)
set(CPACK_PACKAGE_VENDOR "The student_deque authors")
set(CPACK_PACKAGE_CONTACT "The student_deque authors <student-deque@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(CPACK_GENERATOR TGZ DEB)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${PROJECT_DESCRIPTION}
 The header, the library, its CMake package and pkg-config file, and the
 demonstration program. Licence: MIT.")
include(CPack)
