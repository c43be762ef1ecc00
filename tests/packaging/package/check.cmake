# Makes the Windows .zip from this build, unpacks it into a scratch
# directory and checks what it holds: the header, the libraries, the
# documents, and the two programs, which must run to their golden output; its name,
# top directory, modes and dates; and a program built from its pkg-config
# file against its archive.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DSOURCE_DIR=... -DGOLDEN=...
#         -DCPACK=... -DWITH_DEMO=ON|OFF [-DWITH_HTML=ON] -DEMULATOR=cmd|arg -DVERSION=...
#         [-DPYTHON=...] [-DPKG_CONFIG=... -DC_COMPILER=... -DOBJDUMP=... -DWITH_ARCHIVE=ON]
#         -P check.cmake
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
# The manual pages as HTML, where the build had mandoc to make them.
set(html "")
if(WITH_HTML)
  set(html share/doc/student_deque/student_deque.3.html)
  if(WITH_DEMO)
    list(APPEND html share/doc/student_deque/student_deque_demo.1.html
         share/doc/student_deque/student_deque_explore.1.html)
  endif()
endif()
foreach(pattern IN LISTS html)
  file(GLOB_RECURSE found ${zip_root}/${pattern})
  if(NOT found)
    message(FATAL_ERROR "no ${pattern} in ${zip_root}")
  endif()
  file(READ ${found} page)
  if(NOT page MATCHES "<html" OR NOT page MATCHES "NAME")
    message(FATAL_ERROR "${pattern} is not the page as HTML")
  endif()
endforeach()
if(WITH_DEMO)
  run(${CMAKE_COMMAND} -DEXE=${zip_root}/bin/student_deque_demo.exe -DGOLDEN=${GOLDEN} -DEMULATOR=${EMULATOR}
      -DWINDOWS=ON -P ${SOURCE_DIR}/tests/demo/check_output.cmake)
  run(${CMAKE_COMMAND} -DEXE=${zip_root}/bin/student_deque_explore.exe -DARGS=--ascii
      -DGOLDEN=${SOURCE_DIR}/tests/explore/golden/script_unicode.txt -DASCII=ON -DEMULATOR=${EMULATOR} -DWINDOWS=ON
      -P ${SOURCE_DIR}/tests/explore/check_run.cmake)
endif()
# Its name, its one top directory, and the modes and dates of its entries.
if(PYTHON)
  run(${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/zip_entries.py ${zip} ${VERSION})
  message(STATUS "${last_output}")
else()
  message(STATUS "no Python: the .zip's names, modes and dates are not checked")
endif()
# A C program built against the archive with the flags of the .zip's own
# pkg-config file, as a user of it builds one; it must not import the DLL,
# and it runs.
if(WITH_ARCHIVE AND PKG_CONFIG)
  set(ENV{PKG_CONFIG_LIBDIR} ${zip_root}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  run(${PKG_CONFIG} --cflags student_deque)
  separate_arguments(cflags UNIX_COMMAND "${last_output}")
  run(${PKG_CONFIG} --libs student_deque)
  separate_arguments(libs UNIX_COMMAND "${last_output}")
  set(consumer ${WORK_DIR}/static_consumer.exe)
  run(${C_COMPILER} ${SOURCE_DIR}/tests/packaging/consumer/consumer.c ${cflags} -Wl,-Bstatic ${libs}
      -Wl,-Bdynamic -o ${consumer})
  run(${OBJDUMP} -p ${consumer})
  if(last_output MATCHES "DLL Name: libstudent_deque")
    message(FATAL_ERROR "the program built against the archive imports the DLL")
  endif()
  string(REPLACE "|" ";" emulator "${EMULATOR}")
  run(${emulator} ${consumer})
  if(NOT last_output MATCHES "consumer: ok")
    message(FATAL_ERROR "the program built against the archive printed: ${last_output}")
  endif()
  message(STATUS "a program built with the .zip's pkg-config flags and its archive runs")
endif()
message(STATUS "zip: ${zip}")
