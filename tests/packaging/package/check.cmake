# Makes the Windows .zip from this build, unpacks it into a scratch
# directory and checks what it holds: the header, the libraries, the
# documents, and the demo, which must run to the golden output.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DSOURCE_DIR=... -DGOLDEN=...
#         -DCPACK=... -DWITH_DEMO=ON|OFF -DEMULATOR=... -P check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/run_command.cmake)

run(${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
file(GLOB zip ${WORK_DIR}/*.zip)
file(MAKE_DIRECTORY ${WORK_DIR}/zip)
run(${CMAKE_COMMAND} -E chdir ${WORK_DIR}/zip ${CMAKE_COMMAND} -E tar xf ${zip})
file(GLOB zip_root ${WORK_DIR}/zip/*)
foreach(pattern include/student_deque.h lib/libstudent_deque*.a share/doc/student_deque/LICENSE
                share/doc/student_deque/CHANGELOG.md share/man/man3/student_deque.3)
  file(GLOB_RECURSE found ${zip_root}/${pattern})
  if(NOT found)
    message(FATAL_ERROR "no ${pattern} in ${zip_root}")
  endif()
endforeach()
if(WITH_DEMO)
  run(${CMAKE_COMMAND} -DEXE=${zip_root}/bin/student_deque_demo.exe -DGOLDEN=${GOLDEN} -DEMULATOR=${EMULATOR}
      -DWINDOWS=ON -P ${SOURCE_DIR}/tests/demo/check_output.cmake)
endif()
message(STATUS "zip: ${zip}")
