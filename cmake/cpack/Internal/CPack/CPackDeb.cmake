# CPack's own Debian generator, less one thing: for a package that holds a
# shared library it writes maintainer scripts that call ldconfig, which
# Debian replaced long ago by the ldconfig trigger. The library's package
# ships that trigger in its control files instead, so the scripts are not
# made. CPack finds this file first through CMAKE_MODULE_PATH, which the
# project's CPack configuration sets for the Debian generator alone.
include(${CMAKE_ROOT}/Modules/Internal/CPack/CPackDeb.cmake)
set(GEN_CPACK_DEBIAN_GENERATE_POSTINST 0)
set(GEN_CPACK_DEBIAN_GENERATE_POSTRM 0)
