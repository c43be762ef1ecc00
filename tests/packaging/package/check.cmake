# Makes the release packages, unpacks each into a scratch directory (never
# into the system) and checks what it holds.
#
# On Linux it builds the package preset in a tree of its own, as a release
# would. The .tar.gz and the three Debian packages must each hold their
# files, and the Debian packages the control files a distribution's have.
# A C program must build and run against each kind of library, through the
# CMake package and through pkg-config, in the unpacked archive and in the
# unpacked development and library packages; linked to the archive it must
# not need the shared library. The demo must print the golden output. For
# Windows it makes the .zip from this build, and the demo in it must run to
# the golden output.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DSOURCE_DIR=... -DGOLDEN=...
#         -DCPACK=... -DWITH_DEMO=ON|OFF -DGENERATOR=...
#         [-DEMULATOR=... -DWINDOWS=ON
#          | -DDPKG_DEB=... -DPKG_CONFIG=...]
#         -P check.cmake
#
# The Linux packages are built with the package preset's own compiler and
# flags, not this build's, as a release is.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/run_command.cmake)

# Each glob must match a file under root.
function(expect_files root)
  foreach(pattern IN LISTS ARGN)
    file(GLOB_RECURSE found ${root}/${pattern})
    if(NOT found)
      message(FATAL_ERROR "no ${pattern} in ${root}")
    endif()
  endforeach()
endfunction()

function(check_demo exe)
  if(NOT WITH_DEMO)
    return()
  endif()
  run(${CMAKE_COMMAND} -DEXE=${exe} -DGOLDEN=${GOLDEN} -DEMULATOR=${EMULATOR} -DWINDOWS=${WINDOWS} -P
      ${SOURCE_DIR}/tests/demo/check_output.cmake)
endfunction()

# A C-only project that finds the package in the unpacked tree, with each
# kind of library.
function(check_consumer root name)
  foreach(target student_deque student_deque_static)
    set(build ${WORK_DIR}/consumer_${name}_${target})
    run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/packaging/consumer/find_package_c -B ${build} -G ${GENERATOR}
        -DCMAKE_PREFIX_PATH=${root} -DSTUDENT_DEQUE_TARGET=${target})
    run(${CMAKE_COMMAND} --build ${build})
    if(NOT WINDOWS)
      expect_linked(${build}/consumer ${target})
    endif()
    run(${build}/consumer)
  endforeach()
endfunction()

# The shared library where the consumer did not ask for the archive.
function(expect_linked program target)
  if(target STREQUAL "student_deque")
    expect_needed(${OBJDUMP} ${program} YES)
  else()
    expect_needed(${OBJDUMP} ${program} NO)
  endif()
endfunction()

# A C program built with the C compiler and the flags pkg-config gives for
# the file in pc_dir, linked to each kind of library; a file that names the
# prefix is read as if the tree in root were the system's.
function(check_pkgconfig root pc_dir name)
  set(ENV{PKG_CONFIG_PATH} ${pc_dir})
  if(root)
    set(ENV{PKG_CONFIG_SYSROOT_DIR} ${root})
  endif()
  run(${PKG_CONFIG} --cflags --libs student_deque)
  separate_arguments(flags UNIX_COMMAND "${last_output}")
  set(ENV{LD_LIBRARY_PATH} ${pc_dir}/..)
  foreach(target student_deque student_deque_static)
    set(program ${WORK_DIR}/pkgconfig_${name}_${target})
    if(target STREQUAL "student_deque")
      set(link ${flags})
    else()
      set(link -Wl,-Bstatic ${flags} -Wl,-Bdynamic)
    endif()
    run(${C_COMPILER} ${SOURCE_DIR}/tests/packaging/consumer/pkgconfig/consumer.c ${link} -o ${program})
    expect_linked(${program} ${target})
    run(${program})
  endforeach()
  unset(ENV{PKG_CONFIG_SYSROOT_DIR})
  unset(ENV{LD_LIBRARY_PATH})
endfunction()

if(WINDOWS)
  run(${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
  file(GLOB zip ${WORK_DIR}/*.zip)
  file(MAKE_DIRECTORY ${WORK_DIR}/zip)
  run(${CMAKE_COMMAND} -E chdir ${WORK_DIR}/zip ${CMAKE_COMMAND} -E tar xf ${zip})
  file(GLOB zip_root ${WORK_DIR}/zip/*)
  expect_files(${zip_root} include/student_deque.h lib/libstudent_deque*.a share/doc/student_deque/LICENSE
               share/doc/student_deque/CHANGELOG.md share/man/man3/student_deque.3)
  check_demo(${zip_root}/bin/student_deque_demo.exe)
  message(STATUS "zip: ${zip}")
  return()
endif()

# The release packages as the package preset makes them.
set(build ${WORK_DIR}/build)
run(${CMAKE_COMMAND} --preset package -S ${SOURCE_DIR} -B ${build})
run(${CMAKE_COMMAND} --build ${build})
run(${CPACK} --config ${build}/CPackConfig.cmake -B ${WORK_DIR}/out)
# The programs that use the packages are built with the packages' compiler.
load_cache(${build} READ_WITH_PREFIX package_ CMAKE_C_COMPILER CMAKE_OBJDUMP)
set(C_COMPILER ${package_CMAKE_C_COMPILER})
set(OBJDUMP ${package_CMAKE_OBJDUMP})
file(GLOB tgz ${WORK_DIR}/out/*.tar.gz)
file(MAKE_DIRECTORY ${WORK_DIR}/tgz)
run(${CMAKE_COMMAND} -E chdir ${WORK_DIR}/tgz ${CMAKE_COMMAND} -E tar xf ${tgz})
file(GLOB tgz_root ${WORK_DIR}/tgz/*)

file(READ ${SOURCE_DIR}/src/student_deque.h header)
string(REGEX MATCH "VERSION_MAJOR ([0-9]+)" found "${header}")
set(major ${CMAKE_MATCH_1})
set(lib_files lib/*/libstudent_deque.so.${major} lib/*/libstudent_deque.so.${major}.*)
set(dev_files include/student_deque.h lib/*/libstudent_deque.a lib/*/libstudent_deque.so
              lib/*/cmake/student_deque/student_deque-config.cmake lib/*/pkgconfig/student_deque.pc
              share/man/man3/student_deque.3.gz share/man/man3/insereFinal_Deque.3.gz)
set(demo_files bin/student_deque_demo share/man/man1/student_deque_demo.1.gz)
expect_files(${tgz_root} ${lib_files} ${dev_files} ${demo_files} share/doc/student_deque/LICENSE
             share/doc/student_deque/CHANGELOG.md)
check_demo(${tgz_root}/bin/student_deque_demo)
check_consumer(${tgz_root} tgz)
file(GLOB tgz_pc_dir LIST_DIRECTORIES true ${tgz_root}/lib/*/pkgconfig)
check_pkgconfig("" ${tgz_pc_dir} tgz)
message(STATUS "tgz: ${tgz}")

# Each Debian package unpacked on its own, then the library and its
# development files together, as apt would install them.
foreach(package libstudent-deque${major} libstudent-deque-dev student-deque-demo)
  file(GLOB deb ${WORK_DIR}/out/${package}_*.deb)
  if(NOT deb)
    message(FATAL_ERROR "no ${package} package in ${WORK_DIR}/out")
  endif()
  file(MAKE_DIRECTORY ${WORK_DIR}/deb/${package} ${WORK_DIR}/deb/installed)
  run(${DPKG_DEB} -x ${deb} ${WORK_DIR}/deb/${package})
  run(${DPKG_DEB} -x ${deb} ${WORK_DIR}/deb/installed)
  expect_files(${WORK_DIR}/deb/${package}/usr share/doc/${package}/copyright share/doc/${package}/changelog.gz)
  file(GLOB_RECURSE extra_changelog ${WORK_DIR}/deb/${package}/usr/share/doc/${package}/CHANGELOG*)
  if(extra_changelog)
    message(FATAL_ERROR "${package} ships its changelog twice: ${extra_changelog}")
  endif()
  # The dynamic linker's cache is updated by the trigger, never by scripts.
  run(${CMAKE_COMMAND} -E make_directory ${WORK_DIR}/control/${package})
  run(${DPKG_DEB} --control ${deb} ${WORK_DIR}/control/${package})
  foreach(script preinst postinst prerm postrm)
    if(EXISTS ${WORK_DIR}/control/${package}/${script})
      message(FATAL_ERROR "${package} has a maintainer script, ${script}")
    endif()
  endforeach()
  set(deb_${package} ${deb})
endforeach()

# The fields and control files of each package.
function(expect_field package field pattern)
  run(${DPKG_DEB} --field ${deb_${package}} ${field})
  string(STRIP "${last_output}" value)
  if(NOT value MATCHES "${pattern}")
    message(FATAL_ERROR "${package}: ${field} is '${value}', which does not match '${pattern}'")
  endif()
endfunction()
set(lib libstudent-deque${major})
set(version_pattern "[0-9]+\\.[0-9]+\\.[0-9]+")
expect_field(${lib} Depends "^libc6 \\(>= [0-9.]+\\)$")
expect_field(libstudent-deque-dev Depends "^${lib} \\(= ${version_pattern}\\)$")
expect_field(${lib} Multi-Arch "^same$")
expect_field(libstudent-deque-dev Multi-Arch "^same$")
expect_field(student-deque-demo Multi-Arch "^no$")
file(READ ${WORK_DIR}/control/${lib}/triggers triggers)
if(NOT triggers MATCHES "^activate-noawait ldconfig\n$")
  message(FATAL_ERROR "${lib}: the triggers file is not the ldconfig trigger:\n${triggers}")
endif()
file(READ ${WORK_DIR}/control/${lib}/shlibs shlibs)
if(NOT shlibs MATCHES "^libstudent_deque ${major} ${lib} \\(>= ${version_pattern}\\)\n?$")
  message(FATAL_ERROR "${lib}: the shlibs file is wrong:\n${shlibs}")
endif()
# The symbols file: each operation with the version the list gives it.
include(${SOURCE_DIR}/cmake/operations.cmake)
set(symbols "libstudent_deque.so.${major} ${lib} #MINVER#\n* Build-Depends-Package: libstudent-deque-dev\n")
foreach(operation IN LISTS STUDENT_DEQUE_OPERATIONS)
  string(APPEND symbols " ${operation}@Base ${STUDENT_DEQUE_SINCE_${operation}}\n")
endforeach()
file(READ ${WORK_DIR}/control/${lib}/symbols shipped)
if(NOT shipped STREQUAL symbols)
  message(FATAL_ERROR "${lib}: the symbols file is\n${shipped}\nnot\n${symbols}")
endif()
expect_files(${WORK_DIR}/deb/libstudent-deque${major}/usr ${lib_files})
expect_files(${WORK_DIR}/deb/libstudent-deque-dev/usr ${dev_files})
expect_files(${WORK_DIR}/deb/student-deque-demo/usr ${demo_files})
check_demo(${WORK_DIR}/deb/student-deque-demo/usr/bin/student_deque_demo)
check_consumer(${WORK_DIR}/deb/installed/usr deb)
# Installed, the file names the prefix, so that pkg-config leaves the
# system's own directories off the command line.
file(GLOB deb_pc_dir LIST_DIRECTORIES true ${WORK_DIR}/deb/installed/usr/lib/*/pkgconfig)
set(ENV{PKG_CONFIG_PATH} ${deb_pc_dir})
run(${PKG_CONFIG} --cflags --libs student_deque)
string(STRIP "${last_output}" flags)
if(NOT flags STREQUAL "-lstudent_deque")
  message(FATAL_ERROR "pkg-config gives '${flags}' for the installed packages, not -lstudent_deque")
endif()
check_pkgconfig(${WORK_DIR}/deb/installed ${deb_pc_dir} deb)
message(STATUS "deb: ${deb_libstudent-deque${major}} and the others")
