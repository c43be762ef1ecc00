# Builds and runs one consumer of the module, as another project would use it:
#
#   find_package      a C++ project, through the installed CMake package
#   find_package_c    a C-only project, the same way (the shared library where
#                     one is installed)
#   find_package_static  the C-only project with the static archive
#   find_package_c_cxx  a C program in a project that enables C++ too, with
#                     the archive: linked as C, needing no C++ library
#   pkgconfig         a C program built with the C compiler and pkg-config alone
#   pkgconfig_static  the same, with the linker told to take the archive
#   subdirectory      a C++ project that pulls the sources in
#   subdirectory_c    a C-only project that pulls the sources in
#   subproject_clean  the sources pulled in under CI=true: no -Werror, no demo,
#                     no tests, and the consumer's own flags
#   shared_library    a consumer's shared library with the static archive in it
#   moved_install     the installed demo, run from an install tree moved away
#   package_requests  what find_package may ask of the installed package: a
#                     version of the same major one, at most the installed
#                     one, and no part the package does not have
#   static_only       an install of the archive alone, which
#                     student_deque::student_deque reaches
#
#   cmake -DCASE=... -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=...
#         -DC_COMPILER=... -DCXX_COMPILER=... -DC_FLAGS=... -DCXX_FLAGS=...
#         -DLINK_FLAGS=... -DOBJDUMP=... -DSHARED=ON|OFF -DINSTALL_PREFIX=...
#         [-DPKG_CONFIG=...]
#         [-DGOLDEN=...] -P run.cmake
#
# SHARED says whether the build has a shared library, which a consumer then
# links unless it asks for the archive.
cmake_minimum_required(VERSION 3.25)
set(here ${CMAKE_CURRENT_LIST_DIR})
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/run_command.cmake)

set(configure_flags -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
                    "-DCMAKE_C_FLAGS=${C_FLAGS}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
                    "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}" "-DCMAKE_SHARED_LINKER_FLAGS=${LINK_FLAGS}")

# The header's version.
include(${SOURCE_DIR}/cmake/version.cmake)
set(MAJOR ${STUDENT_DEQUE_VERSION_MAJOR})
set(MINOR ${STUDENT_DEQUE_VERSION_MINOR})
set(PATCH ${STUDENT_DEQUE_VERSION_PATCH})
set(version ${STUDENT_DEQUE_VERSION})

# Configures, builds and runs the consumer project in directory `name`.
function(consumer name)
  run(${CMAKE_COMMAND} -S ${here}/${name} -B ${WORK_DIR}/${name} ${configure_flags} ${ARGN})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/${name})
  run(${WORK_DIR}/${name}/consumer)
  message(STATUS "${name}: ${last_output}")
endfunction()

if(CASE MATCHES "^pkgconfig" AND INSTALL_PREFIX STREQUAL "/usr")
  # Configured for /usr, the pkg-config file names that prefix, as a
  # distribution's does, and pkg-config leaves the system's directories off
  # the command line. It is staged as a distribution stages it, and the
  # staging tree's directories stand in for the system's.
  set(ENV{DESTDIR} ${WORK_DIR}/root)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR})
  unset(ENV{DESTDIR})
  set(prefix ${WORK_DIR}/root/usr)
  set(system_prefix ON)
elseif(CASE MATCHES "^(find_package.*|shared_library|pkgconfig.*|moved_install|package_requests)$")
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
endif()

if(CASE MATCHES "^(find_package|find_package_c|shared_library)$")
  consumer(${CASE} -DCMAKE_PREFIX_PATH=${prefix})
  if(CASE STREQUAL "find_package_c")
    expect_needed(${OBJDUMP} ${WORK_DIR}/${CASE}/consumer ${SHARED})
  endif()

elseif(CASE STREQUAL "find_package_static")
  consumer(find_package_c -DCMAKE_PREFIX_PATH=${prefix} -DSTUDENT_DEQUE_TARGET=student_deque_static)
  expect_needed(${OBJDUMP} ${WORK_DIR}/find_package_c/consumer NO)

elseif(CASE STREQUAL "find_package_c_cxx")
  consumer(${CASE} -DCMAKE_PREFIX_PATH=${prefix})
  run(${OBJDUMP} -p ${WORK_DIR}/${CASE}/consumer)
  string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${last_output}")
  if(needed MATCHES "libstdc\\+\\+|libc\\+\\+")
    message(FATAL_ERROR "a C program linked with the archive needs a C++ library: ${needed}")
  endif()
  expect_needed(${OBJDUMP} ${WORK_DIR}/${CASE}/consumer NO)

elseif(CASE MATCHES "^pkgconfig")
  file(GLOB_RECURSE pc_files ${prefix}/*/student_deque.pc)
  list(GET pc_files 0 pc_file)
  get_filename_component(pc_dir ${pc_file} DIRECTORY)
  set(ENV{PKG_CONFIG_PATH} ${pc_dir})
  # The file's version is the header's, and pkg-config compares with it.
  run(${PKG_CONFIG} --modversion student_deque)
  string(STRIP "${last_output}" pc_version)
  if(NOT pc_version STREQUAL version)
    message(FATAL_ERROR "pkg-config gives version ${pc_version}; the header's is ${version}")
  endif()
  run(${PKG_CONFIG} --atleast-version=${version} student_deque)
  math(EXPR newer_major "${MAJOR} + 1")
  execute_process(COMMAND ${PKG_CONFIG} --atleast-version=${newer_major}.0.0 student_deque RESULT_VARIABLE newer)
  if(newer EQUAL 0)
    message(FATAL_ERROR "pkg-config finds ${version} at least ${newer_major}.0.0")
  endif()
  run(${PKG_CONFIG} --cflags --libs student_deque)
  string(STRIP "${last_output}" pc_flags)
  if(system_prefix)
    if(NOT pc_flags STREQUAL "-lstudent_deque")
      message(FATAL_ERROR "pkg-config gives '${pc_flags}' for a /usr install, not -lstudent_deque")
    endif()
    set(pc_flags -I${prefix}/include -L${pc_dir}/.. -lstudent_deque)
  elseif(pc_flags MATCHES "stdc\\+\\+")
    message(FATAL_ERROR "pkg-config asks for the C++ runtime: ${pc_flags}")
  else()
    # pkg-config writes a space in a path as a backslash and a space.
    separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
  endif()
  separate_arguments(c_flags UNIX_COMMAND "${C_FLAGS} ${LINK_FLAGS}")
  if(CASE STREQUAL "pkgconfig_static")
    set(pc_flags -Wl,-Bstatic ${pc_flags} -Wl,-Bdynamic)
    set(shared NO)
  else()
    set(shared ${SHARED})
  endif()
  run(${C_COMPILER} ${c_flags} ${here}/consumer.c ${pc_flags} -o ${WORK_DIR}/pkgconfig_consumer)
  expect_needed(${OBJDUMP} ${WORK_DIR}/pkgconfig_consumer ${shared})
  # A shared build is found at run time the way a user would point at it.
  set(ENV{LD_LIBRARY_PATH} ${pc_dir}/..)
  run(${WORK_DIR}/pkgconfig_consumer)
  message(STATUS "pkg-config: ${last_output}")

elseif(CASE STREQUAL "package_requests")
  math(EXPR older_major "${MAJOR} - 1")
  math(EXPR newer_major "${MAJOR} + 1")
  math(EXPR newer_minor "${MINOR} + 1")
  # request:expected result of the configure
  foreach(entry "${MAJOR}:0" "${MAJOR}.${MINOR}.${PATCH}:0" "${MAJOR}.${newer_minor}:1" "${older_major}.9:1"
                "${newer_major}:1" "COMPONENTS no_such_part:1")
    string(REGEX MATCH "^(.*):([01])$" found "${entry}")
    set(request "${CMAKE_MATCH_1}")
    set(wanted ${CMAKE_MATCH_2})
    string(MAKE_C_IDENTIFIER "${request}" name)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${here}/find_package_request -B ${WORK_DIR}/request_${name}
                            ${configure_flags} -DCMAKE_PREFIX_PATH=${prefix} "-DSTUDENT_DEQUE_REQUEST=${request}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
      set(status 1)
    endif()
    if(NOT status EQUAL wanted)
      message(FATAL_ERROR "find_package(student_deque ${request}) against ${version} "
                          "gave ${status}, not ${wanted}:\n${out}")
    endif()
    message(STATUS "find_package(student_deque ${request}): ${status}, as it should")
  endforeach()

elseif(CASE STREQUAL "static_only")
  # This tree configured anew with the archive alone, installed, and used
  # through the name a consumer links by default.
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build ${configure_flags} -DSTUDENT_DEQUE_BUILD_SHARED=OFF
      -DSTUDENT_DEQUE_BUILD_TESTS=OFF -DSTUDENT_DEQUE_BUILD_DEMO=OFF)
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
  run(${CMAKE_COMMAND} --install ${WORK_DIR}/build --prefix ${prefix})
  consumer(find_package_c -DCMAKE_PREFIX_PATH=${prefix} -DSTUDENT_DEQUE_TARGET=student_deque)
  expect_needed(${OBJDUMP} ${WORK_DIR}/find_package_c/consumer NO)

elseif(CASE MATCHES "^(subdirectory|subdirectory_c)$")
  consumer(${CASE} -DSTUDENT_DEQUE_SOURCE_DIR=${SOURCE_DIR})
  if(EXISTS ${WORK_DIR}/${CASE}/student_deque/tests)
    message(FATAL_ERROR "a project that is not the top level built the module's tests")
  endif()

elseif(CASE STREQUAL "subproject_clean")
  set(ENV{CI} true)
  # The consumer's flags as a distribution's, with an -Werror of its own.
  set(own "-DCONSUMER_FLAG=1 -Wformat -Werror=format-security")
  consumer(${CASE} -DSTUDENT_DEQUE_SOURCE_DIR=${SOURCE_DIR} "-DCMAKE_C_FLAGS=${C_FLAGS} ${own}"
           "-DCMAKE_CXX_FLAGS=${CXX_FLAGS} ${own}")
  file(READ ${WORK_DIR}/${CASE}/compile_commands.json commands)
  # Whole flags: a consumer's own -Werror=format-security is not -Werror.
  foreach(flag -Werror -Wall -Wextra -Wpedantic)
    if(commands MATCHES "[ \"]${flag}[ \"]")
      message(FATAL_ERROR "the consumer's build has ${flag}:\n${commands}")
    endif()
  endforeach()
  if(NOT commands MATCHES "student_deque\\.cpp" OR NOT commands MATCHES "CONSUMER_FLAG")
    message(FATAL_ERROR "the module was not built with the consumer's flags:\n${commands}")
  endif()
  file(GLOB_RECURSE demo_files ${WORK_DIR}/${CASE}/*student_deque_demo*)
  if(commands MATCHES "main\\.cpp" OR demo_files)
    message(FATAL_ERROR "the consumer's build built the demo: ${demo_files}")
  endif()
  if(EXISTS ${WORK_DIR}/${CASE}/student_deque/tests)
    message(FATAL_ERROR "the consumer's build built the module's tests")
  endif()

elseif(CASE STREQUAL "moved_install")
  file(RENAME ${prefix} ${WORK_DIR}/moved)
  file(GLOB demo ${WORK_DIR}/moved/bin/student_deque_demo)
  execute_process(
    COMMAND ${demo}
    INPUT_FILE /dev/null
    OUTPUT_VARIABLE out
    RESULT_VARIABLE status)
  file(READ ${GOLDEN} expected)
  if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "the demo of a moved install tree gave status ${status} and:\n${out}")
  endif()
  message(STATUS "moved_install: the demo ran from ${WORK_DIR}/moved")

else()
  message(FATAL_ERROR "unknown consumer case '${CASE}'")
endif()
