# CPack's own Debian generator, with two changes it has no setting for. The
# packages test checks both in the packages made, so a CMake whose generator
# no longer takes them fails the suite.
#
# - For a package that holds a shared library CPack writes maintainer scripts
#   that call ldconfig, which Debian replaced long ago by the ldconfig
#   trigger; the library's package ships that trigger in its control files
#   instead, so the scripts are not made. (Giving postinst and postrm of our
#   own is CPack's only other way to stop them, and would ship scripts.)
# - Debian's library and development packages are Multi-Arch: same, a field
#   CPack does not write; it goes in after the section, on a line of its own.
#
# CPack finds this file first through CMAKE_MODULE_PATH, which the project's
# CPack configuration sets for the Debian generator alone.
include(${CMAKE_ROOT}/Modules/Internal/CPack/CPackDeb.cmake)
set(GEN_CPACK_DEBIAN_GENERATE_POSTINST 0)
set(GEN_CPACK_DEBIAN_GENERATE_POSTRM 0)
if(GEN_CPACK_DEBIAN_PACKAGE_NAME IN_LIST STUDENT_DEQUE_MULTIARCH_SAME)
  string(APPEND GEN_CPACK_DEBIAN_PACKAGE_SECTION "\nMulti-Arch: same")
endif()
