# Builds and runs one consumer of the module, as another project would use
# it: one case of the table below, each a row and a function case_<name>
# that says what it proves.
#
#   cmake -DLIST=ON -P run.cmake      prints the cases, each as name:needs
#   cmake -DCASE=... -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=...
#         -DC_COMPILER=... -DCXX_COMPILER=... -DC_FLAGS=... -DCXX_FLAGS=...
#         -DLINK_FLAGS=... -DOBJDUMP=... -DSHARED=YES|NO -DINSTALL_PREFIX=...
#         [-DPKG_CONFIG=...]
#         [-DGOLDEN=...] -P run.cmake
#   cmake -DCASE=... -DINSTALLED=ON -DSOURCE_DIR=... -DWORK_DIR=... [the rest as above, but
#         BUILD_DIR and INSTALL_PREFIX] -P run.cmake
#
# SHARED says whether the build has a shared library, which a consumer then
# links unless it asks for the archive. With INSTALLED the cases that use an
# installed package take the one installed on the system, as the Debian
# packages install it, in place of this build installed under WORK_DIR; the
# others cannot run so.
cmake_minimum_required(VERSION 3.25)

# A row: the case, and what it needs of the build (tests/packaging makes a
# test of each whose needs the build meets): static, the archive; pkgconfig,
# pkg-config; relocatable_demo, an installed demo that finds its library
# relative to itself.
set(cases
    find_package:
    find_package_c:
    find_package_static:static
    find_package_c_cxx:static
    pkgconfig:pkgconfig
    pkgconfig_static:static,pkgconfig
    subdirectory:
    subdirectory_c:
    subdirectory_c_cxx:
    subproject_clean:
    shared_library:static
    moved_install:relocatable_demo
    package_requests:
    static_only:static)
# The cases that also run against the packages installed on the system
# (INSTALLED), as the Debian packages' autopkgtest runs them:
#   cmake -DLIST=INSTALLED -P run.cmake      prints them
set(installed_cases find_package find_package_c find_package_static find_package_c_cxx shared_library
                    package_requests pkgconfig pkgconfig_static)
if(LIST STREQUAL "INSTALLED")
  list(JOIN installed_cases ";" listed)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${listed}")
  return()
elseif(LIST)
  list(JOIN cases ";" listed)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${listed}")
  return()
endif()
set(here ${CMAKE_CURRENT_LIST_DIR})
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/run_command.cmake)

set(configure_flags -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
                    "-DCMAKE_C_FLAGS=${C_FLAGS}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
                    "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}" "-DCMAKE_SHARED_LINKER_FLAGS=${LINK_FLAGS}")

# The header's version.
include(${SOURCE_DIR}/cmake/version.cmake)
set(MAJOR ${STUDENT_DEQUE_VERSION_MAJOR})
set(MINOR ${STUDENT_DEQUE_VERSION_MINOR})
set(PATCH ${STUDENT_DEQUE_VERSION_PATCH})
set(version ${STUDENT_DEQUE_VERSION_TEXT})

# Configures, builds and runs the consumer project in directory `name`.
function(consumer name)
  run(${CMAKE_COMMAND} -S ${here}/${name} -B ${WORK_DIR}/${name} ${configure_flags} ${ARGN})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/${name})
  run(${WORK_DIR}/${name}/consumer)
  message(STATUS "${name}: ${last_output}")
endfunction()

# Installs the build under ${prefix}; with INSTALLED, the system's package
# is already there, where the compiler and CMake look by default.
if(INSTALLED)
  set(prefix "")
endif()
function(install_build)
  if(NOT INSTALLED)
    run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
  endif()
endfunction()

# A C++ project, through the installed CMake package.
function(case_find_package)
  install_build()
  consumer(find_package -DCMAKE_PREFIX_PATH=${prefix})
endfunction()

# A C-only project, the same way: the shared library where one is installed.
function(case_find_package_c)
  install_build()
  consumer(find_package_c -DCMAKE_PREFIX_PATH=${prefix})
  expect_needed(${OBJDUMP} ${WORK_DIR}/find_package_c/consumer ${SHARED})
endfunction()

# The C-only project with the static archive.
function(case_find_package_static)
  install_build()
  consumer(find_package_c -DCMAKE_PREFIX_PATH=${prefix} -DSTUDENT_DEQUE_TARGET=student_deque_static)
  expect_needed(${OBJDUMP} ${WORK_DIR}/find_package_c/consumer NO)
endfunction()

# Fails when the C program `name` built needs a C++ library or the module's
# shared library.
function(expect_c_only name)
  run(${OBJDUMP} -p ${WORK_DIR}/${name}/consumer)
  string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${last_output}")
  if(needed MATCHES "libstdc\\+\\+|libc\\+\\+")
    message(FATAL_ERROR "a C program linked with the archive needs a C++ library: ${needed}")
  endif()
  expect_needed(${OBJDUMP} ${WORK_DIR}/${name}/consumer NO)
endfunction()

# A C program in a project that enables C++ too, with the archive: linked
# as C, needing no C++ library.
function(case_find_package_c_cxx)
  install_build()
  consumer(find_package_c_cxx -DCMAKE_PREFIX_PATH=${prefix})
  expect_c_only(find_package_c_cxx)
endfunction()

# A C program built with the C compiler and pkg-config alone: with the
# shared library where there is one, or with `archive` the linker told to
# take the archive.
function(pkgconfig_consumer archive)
  if(INSTALLED)
    # The system's own pkg-config file, found where pkg-config looks.
    set(system_prefix ON)
    set(system_installed ON)
  elseif(INSTALL_PREFIX STREQUAL "/usr")
    # Configured for /usr, the pkg-config file names that prefix, as a
    # distribution's does, and pkg-config leaves the system's directories off
    # the command line. It is staged as a distribution stages it, and the
    # staging tree's directories stand in for the system's.
    set(ENV{DESTDIR} ${WORK_DIR}/root)
    run(${CMAKE_COMMAND} --install ${BUILD_DIR})
    unset(ENV{DESTDIR})
    set(prefix ${WORK_DIR}/root/usr)
    set(system_prefix ON)
  else()
    install_build()
  endif()
  if(NOT system_installed)
    file(GLOB_RECURSE pc_files ${prefix}/*/student_deque.pc)
    list(GET pc_files 0 pc_file)
    get_filename_component(pc_dir ${pc_file} DIRECTORY)
    set(ENV{PKG_CONFIG_PATH} ${pc_dir})
  endif()
  # The file's version is the header's, +snapshot between releases, and
  # pkg-config compares with it.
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
    if(NOT system_installed)
      set(pc_flags -I${prefix}/include -L${pc_dir}/.. -lstudent_deque)
    endif()
  elseif(pc_flags MATCHES "stdc\\+\\+")
    message(FATAL_ERROR "pkg-config asks for the C++ runtime: ${pc_flags}")
  else()
    # pkg-config writes a space in a path as a backslash and a space.
    separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
  endif()
  separate_arguments(c_flags UNIX_COMMAND "${C_FLAGS} ${LINK_FLAGS}")
  if(archive)
    set(pc_flags -Wl,-Bstatic ${pc_flags} -Wl,-Bdynamic)
    set(shared NO)
  else()
    set(shared ${SHARED})
  endif()
  run(${C_COMPILER} ${c_flags} ${here}/consumer.c ${pc_flags} -o ${WORK_DIR}/pkgconfig_consumer)
  expect_needed(${OBJDUMP} ${WORK_DIR}/pkgconfig_consumer ${shared})
  # A shared build is found at run time the way a user would point at it.
  if(NOT system_installed)
    set(ENV{LD_LIBRARY_PATH} ${pc_dir}/..)
  endif()
  run(${WORK_DIR}/pkgconfig_consumer)
  message(STATUS "pkg-config: ${last_output}")
endfunction()

function(case_pkgconfig)
  pkgconfig_consumer(NO)
endfunction()

function(case_pkgconfig_static)
  pkgconfig_consumer(YES)
endfunction()

# What find_package may ask of the installed package: a version of the same
# major one, at most the installed one, and no part the package does not
# have.
function(case_package_requests)
  install_build()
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
endfunction()

# An install of the archive alone: this tree configured anew without the
# shared library, installed, and used through the name a consumer links by
# default, which reaches the archive.
function(case_static_only)
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build ${configure_flags} -DSTUDENT_DEQUE_BUILD_SHARED=OFF
      -DSTUDENT_DEQUE_BUILD_TESTS=OFF -DSTUDENT_DEQUE_BUILD_DEMO=OFF)
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
  run(${CMAKE_COMMAND} --install ${WORK_DIR}/build --prefix ${prefix})
  consumer(find_package_c -DCMAKE_PREFIX_PATH=${prefix} -DSTUDENT_DEQUE_TARGET=student_deque)
  expect_needed(${OBJDUMP} ${WORK_DIR}/find_package_c/consumer NO)
  # The default name reaches the archive as C in a project with C++ too.
  consumer(find_package_c_cxx -DCMAKE_PREFIX_PATH=${prefix} -DSTUDENT_DEQUE_TARGET=student_deque)
  expect_c_only(find_package_c_cxx)
endfunction()

# A C++ or a C-only project that pulls the sources in, building none of the
# module's tests.
function(sources_consumer name)
  consumer(${name} -DSTUDENT_DEQUE_SOURCE_DIR=${SOURCE_DIR})
  if(EXISTS ${WORK_DIR}/${name}/student_deque/tests)
    message(FATAL_ERROR "a project that is not the top level built the module's tests")
  endif()
endfunction()

function(case_subdirectory)
  sources_consumer(subdirectory)
endfunction()

function(case_subdirectory_c)
  sources_consumer(subdirectory_c)
endfunction()

# The C program in a C and C++ project, with the archive built from the
# sources pulled in.
function(case_subdirectory_c_cxx)
  sources_consumer(subdirectory_c_cxx)
  expect_c_only(subdirectory_c_cxx)
endfunction()

# The sources pulled in under CI=true: no -Werror, no demo, no tests, and
# the consumer's own flags.
function(case_subproject_clean)
  set(ENV{CI} true)
  # The consumer's flags as a distribution's, with an -Werror of its own.
  set(own "-DCONSUMER_FLAG=1 -Wformat -Werror=format-security")
  consumer(subproject_clean -DSTUDENT_DEQUE_SOURCE_DIR=${SOURCE_DIR} "-DCMAKE_C_FLAGS=${C_FLAGS} ${own}"
           "-DCMAKE_CXX_FLAGS=${CXX_FLAGS} ${own}")
  file(READ ${WORK_DIR}/subproject_clean/compile_commands.json commands)
  # Whole flags: a consumer's own -Werror=format-security is not -Werror.
  foreach(flag -Werror -Wall -Wextra -Wpedantic)
    if(commands MATCHES "[ \"]${flag}[ \"]")
      message(FATAL_ERROR "the consumer's build has ${flag}:\n${commands}")
    endif()
  endforeach()
  if(NOT commands MATCHES "student_deque\\.cpp" OR NOT commands MATCHES "CONSUMER_FLAG")
    message(FATAL_ERROR "the module was not built with the consumer's flags:\n${commands}")
  endif()
  file(GLOB_RECURSE demo_files ${WORK_DIR}/subproject_clean/*student_deque_demo*)
  if(commands MATCHES "main\\.cpp" OR demo_files)
    message(FATAL_ERROR "the consumer's build built the demo: ${demo_files}")
  endif()
  if(EXISTS ${WORK_DIR}/subproject_clean/student_deque/tests)
    message(FATAL_ERROR "the consumer's build built the module's tests")
  endif()
endfunction()

# A consumer's shared library with the static archive in it.
function(case_shared_library)
  install_build()
  consumer(shared_library -DCMAKE_PREFIX_PATH=${prefix})
endfunction()

# The installed demo, run from an install tree moved away.
function(case_moved_install)
  install_build()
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
endfunction()

set(known "")
foreach(row IN LISTS cases)
  string(REGEX REPLACE ":.*" "" name "${row}")
  list(APPEND known ${name})
endforeach()
if(NOT CASE IN_LIST known OR NOT COMMAND case_${CASE})
  message(FATAL_ERROR "unknown consumer case '${CASE}'; the cases are ${known}")
endif()
if(INSTALLED AND NOT CASE IN_LIST installed_cases)
  message(FATAL_ERROR "the case '${CASE}' cannot run against an installed package; those that can are "
                      "${installed_cases}")
endif()
cmake_language(CALL case_${CASE})
