# Lints the manual pages with both of the formatters a system may have:
# mandoc's own lint, and man-db's man with groff's warnings. Any message
# at the level of a warning or above fails.
#
#   cmake -DMANDOC=... -DMAN=... -DPAGES=a;b -P man_pages.cmake
cmake_minimum_required(VERSION 3.25)
foreach(page IN LISTS PAGES)
  execute_process(COMMAND ${MANDOC} -T lint -W warning ${page} RESULT_VARIABLE status OUTPUT_VARIABLE lint
                  ERROR_VARIABLE lint)
  if(NOT status EQUAL 0 OR NOT lint STREQUAL "")
    message(FATAL_ERROR "mandoc -T lint on ${page} (status ${status}):\n${lint}")
  endif()
  set(ENV{MANWIDTH} 80)
  # man-db's seccomp sandbox refuses what a preloaded library such as
  # libfaketime asks of the system; the pages are this tree's own.
  set(ENV{MAN_DISABLE_SECCOMP} 1)
  execute_process(COMMAND ${MAN} --warnings -l ${page} RESULT_VARIABLE status OUTPUT_VARIABLE text
                  ERROR_VARIABLE warnings)
  # A locale the machine lacks is the environment's, not the page's: man
  # says so, and formats in the C locale.
  string(REGEX REPLACE "[^\n]*can't set the locale[^\n]*\n?" "" warnings "${warnings}")
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR text STREQUAL "")
    message(FATAL_ERROR "man --warnings on ${page} (status ${status}):\n${warnings}")
  endif()
  message(STATUS "${page}: clean")
endforeach()
