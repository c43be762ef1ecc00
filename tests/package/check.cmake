# Makes the release packages, unpacks each into a scratch directory (never
# into the system) and checks what it holds.
#
# On Linux it builds the package preset in a tree of its own, as a release
# would: the .tar.gz and the three Debian packages must each hold their
# files, a C project must build against the unpacked archive and against
# the unpacked development and library packages, and the demo must print
# the golden output. For Windows it makes the .zip from this build, and the
# demo in it must run to the golden output.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DSOURCE_DIR=... -DGOLDEN=...
#         -DCPACK=... -DWITH_DEMO=ON|OFF [-DEMULATOR=... -DWINDOWS=ON | -DDPKG_DEB=...]
#         -DGENERATOR=... -P check.cmake
#
# The Linux packages are built with the package preset's own compiler and
# flags, not this build's, as a release is.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/../run_command.cmake)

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
      ${SOURCE_DIR}/tests/check_output.cmake)
endfunction()

# A C-only project that finds the package in the unpacked tree.
function(check_consumer root name)
  set(build ${WORK_DIR}/consumer_${name})
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/consumer/find_package_c -B ${build} -G ${GENERATOR}
      -DCMAKE_PREFIX_PATH=${root})
  run(${CMAKE_COMMAND} --build ${build})
  run(${build}/consumer)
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
file(GLOB tgz ${WORK_DIR}/out/*.tar.gz)
file(MAKE_DIRECTORY ${WORK_DIR}/tgz)
run(${CMAKE_COMMAND} -E chdir ${WORK_DIR}/tgz ${CMAKE_COMMAND} -E tar xf ${tgz})
file(GLOB tgz_root ${WORK_DIR}/tgz/*)

set(lib_files lib/*/libstudent_deque.so.1 lib/*/libstudent_deque.so.1.*)
set(dev_files include/student_deque.h lib/*/libstudent_deque.a lib/*/libstudent_deque.so
              lib/*/cmake/student_deque/student_deque-config.cmake lib/*/pkgconfig/student_deque.pc
              share/man/man3/student_deque.3.gz share/man/man3/insereFinal_Deque.3.gz)
set(demo_files bin/student_deque_demo share/man/man1/student_deque_demo.1.gz)
expect_files(${tgz_root} ${lib_files} ${dev_files} ${demo_files} share/doc/student_deque/LICENSE
             share/doc/student_deque/CHANGELOG.md)
check_demo(${tgz_root}/bin/student_deque_demo)
check_consumer(${tgz_root} tgz)
message(STATUS "tgz: ${tgz}")

# Each Debian package unpacked on its own, then the library and its
# development files together, as apt would install them.
file(READ ${SOURCE_DIR}/src/student_deque.h header)
string(REGEX MATCH "VERSION_MAJOR ([0-9]+)" found "${header}")
set(major ${CMAKE_MATCH_1})
foreach(package libstudent-deque${major} libstudent-deque-dev student-deque-demo)
  file(GLOB deb ${WORK_DIR}/out/${package}_*.deb)
  if(NOT deb)
    message(FATAL_ERROR "no ${package} package in ${WORK_DIR}/out")
  endif()
  file(MAKE_DIRECTORY ${WORK_DIR}/deb/${package} ${WORK_DIR}/deb/installed)
  run(${DPKG_DEB} -x ${deb} ${WORK_DIR}/deb/${package})
  run(${DPKG_DEB} -x ${deb} ${WORK_DIR}/deb/installed)
  expect_files(${WORK_DIR}/deb/${package}/usr share/doc/${package}/copyright share/doc/${package}/changelog.gz)
  set(deb_${package} ${deb})
endforeach()
expect_files(${WORK_DIR}/deb/libstudent-deque${major}/usr ${lib_files})
expect_files(${WORK_DIR}/deb/libstudent-deque-dev/usr ${dev_files})
expect_files(${WORK_DIR}/deb/student-deque-demo/usr ${demo_files})
run(${DPKG_DEB} --field ${deb_libstudent-deque-dev} Depends)
string(REGEX MATCH "^libstudent-deque${major} \\(= [0-9.]+\\)" depends "${last_output}")
if(NOT depends)
  message(FATAL_ERROR "libstudent-deque-dev does not depend on its exact library: ${last_output}")
endif()
check_demo(${WORK_DIR}/deb/student-deque-demo/usr/bin/student_deque_demo)
check_consumer(${WORK_DIR}/deb/installed/usr deb)
message(STATUS "deb: ${deb_libstudent-deque${major}} and the others")
