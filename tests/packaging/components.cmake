# The install split by components, as cmake/install.cmake offers it to a
# packager: each component installed alone holds what its row below says
# and nothing else, and together they hold the whole install. The manual
# page of the library and its names for the operations go with the
# development files, the demo's page with the demo, and the learner's
# program's catalogues (one of each of LANGUAGES) with it; the whole
# install, under a prefix of its own, finds them.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DLIBDIR=... -DMANDIR=... -DLOCALEDIR=... [-DLANGUAGES=a;b -DLOCPATH=dir]
#         -DOPERATIONS=a;b -P components.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/run_command.cmake)
file(REMOVE_RECURSE ${WORK_DIR})

set(man3 ${MANDIR}/man3/student_deque.3)
foreach(operation IN LISTS OPERATIONS)
  list(APPEND man3 ${MANDIR}/man3/${operation}.3)
endforeach()
list(JOIN man3 "|" man3)
set(catalogues "")
foreach(language IN LISTS LANGUAGES)
  string(APPEND catalogues "|${LOCALEDIR}/${language}/LC_MESSAGES/student_deque_explore\\.mo")
endforeach()
# A row: component|its files, each a regular expression of a path in the
# install, all of which must be there.
set(components
    "runtime|${LIBDIR}/libstudent_deque\\.so\\.[0-9]+|${LIBDIR}/libstudent_deque\\.so\\.[0-9]+\\.[0-9]+\\.[0-9]+"
    "development|include/student_deque\\.h|${LIBDIR}/libstudent_deque\\.a|${LIBDIR}/libstudent_deque\\.so|${LIBDIR}/cmake/student_deque/student_deque-config\\.cmake|${LIBDIR}/cmake/student_deque/student_deque-config-version\\.cmake|${LIBDIR}/cmake/student_deque/student_deque-targets\\.cmake|${LIBDIR}/cmake/student_deque/student_deque-targets-[a-z]+\\.cmake|${man3}"
    "pkgconfig|${LIBDIR}/pkgconfig/student_deque\\.pc"
    "demo|bin/student_deque_demo|${MANDIR}/man1/student_deque_demo\\.1|bin/student_deque_explore|${MANDIR}/man1/student_deque_explore\\.1${catalogues}"
    "docs|share/doc/student_deque/LICENSE|share/doc/student_deque/CHANGELOG\\.md")

set(all "")
foreach(row IN LISTS components)
  string(REPLACE "|" ";" wanted "${row}")
  list(POP_FRONT wanted component)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --component ${component} --prefix ${WORK_DIR}/${component})
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${WORK_DIR}/${component} ${WORK_DIR}/${component}/*)
  foreach(pattern IN LISTS wanted)
    set(matched ${files})
    list(FILTER matched INCLUDE REGEX "^${pattern}$")
    if(NOT matched)
      message(FATAL_ERROR "the ${component} component lacks ${pattern}; it holds: ${files}")
    endif()
  endforeach()
  foreach(file IN LISTS files)
    set(known NO)
    foreach(pattern IN LISTS wanted)
      if(file MATCHES "^${pattern}$")
        set(known YES)
      endif()
    endforeach()
    if(NOT known)
      message(FATAL_ERROR "the ${component} component holds ${file}, which is not its")
    endif()
  endforeach()
  list(APPEND all ${files})
endforeach()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/whole)
file(GLOB_RECURSE whole LIST_DIRECTORIES false RELATIVE ${WORK_DIR}/whole ${WORK_DIR}/whole/*)
list(SORT all)
list(SORT whole)
if(NOT all STREQUAL whole)
  message(FATAL_ERROR "the components together hold\n${all}\nbut the whole install holds\n${whole}")
endif()
list(LENGTH whole count)
message(STATUS "each component holds its own files; together, the ${count} of the whole install")

# The installed program, moved under a prefix of its own, speaks each
# language from the catalogue installed beside it, in the locale the tests
# made under LOCPATH.
if("pt_BR" IN_LIST LANGUAGES AND LOCPATH)
  set(ENV{LOCPATH} ${LOCPATH})
  set(ENV{LC_ALL} pt_BR.UTF-8)
  unset(ENV{LANGUAGE})
  execute_process(COMMAND ${WORK_DIR}/whole/bin/student_deque_explore --help OUTPUT_VARIABLE usage
                  COMMAND_ERROR_IS_FATAL ANY)
  if(NOT usage MATCHES "^uso: student_deque_explore ")
    message(FATAL_ERROR "the installed program does not find its catalogue: its usage is\n${usage}")
  endif()
endif()
