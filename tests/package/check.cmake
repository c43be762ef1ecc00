# Makes the release packages from this build with CPack, unpacks each into a
# scratch directory (never into the system) and checks what it holds: a
# consumer builds against the unpacked .tar.gz and .deb, their demo prints
# the golden output, and the Windows .zip's demo runs to the golden output.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DSOURCE_DIR=... -DGOLDEN=...
#         -DCPACK=... -DWITH_DEMO=ON|OFF [-DEMULATOR=... -DWINDOWS=ON | -DDPKG_DEB=...]
#         -DGENERATOR=... -DC_COMPILER=... -DC_FLAGS=... -DLINK_FLAGS=... -P check.cmake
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
      -DCMAKE_C_COMPILER=${C_COMPILER} "-DCMAKE_C_FLAGS=${C_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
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
  expect_files(${zip_root} include/student_deque.h lib/libstudent_deque*.a share/doc/student_deque/LICENSE)
  check_demo(${zip_root}/bin/student_deque_demo.exe)
  message(STATUS "zip: ${zip}")
  return()
endif()

run(${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
file(GLOB tgz ${WORK_DIR}/*.tar.gz)
file(GLOB deb ${WORK_DIR}/*.deb)
file(MAKE_DIRECTORY ${WORK_DIR}/tgz ${WORK_DIR}/deb)
run(${CMAKE_COMMAND} -E chdir ${WORK_DIR}/tgz ${CMAKE_COMMAND} -E tar xf ${tgz})
run(${DPKG_DEB} -x ${deb} ${WORK_DIR}/deb)
file(GLOB tgz_root ${WORK_DIR}/tgz/*)
set(deb_root ${WORK_DIR}/deb/usr)

set(contents include/student_deque.h lib*/libstudent_deque.*
             lib*/cmake/student_deque/student_deque-config.cmake lib*/pkgconfig/student_deque.pc
             share/doc/student_deque/LICENSE)
foreach(kind tgz deb)
  expect_files(${${kind}_root} ${contents})
  check_demo(${${kind}_root}/bin/student_deque_demo)
  check_consumer(${${kind}_root} ${kind})
  message(STATUS "${kind}: ${${kind}}")
endforeach()
