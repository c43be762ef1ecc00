# The Windows .zip, for users with no package manager, made by CPack from the
# install; a Linux distribution packages the install itself (see debian/).
set(CPACK_PACKAGE_NAME student_deque)
# A snapshot's archive says so in its name.
set(CPACK_PACKAGE_VERSION ${STUDENT_DEQUE_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR "The student_deque authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME win32)
set(CPACK_STRIP_FILES ON)
# CPack dates every file of the archive SOURCE_DATE_EPOCH when it is set, as
# a release sets it; otherwise the files would carry the time of the build.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package-date.cmake)
include(CPack)
