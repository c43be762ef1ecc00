# Fails for each operation src/student_deque.h declares that one of the files
# below never calls (or, for the learner's sequence, has no line of): each is a step of CONTRIBUTING's "Adding an operation",
# and a step left out would otherwise pass every other test. (The RETURN
# VALUES test checks its own table against the header.) Run with -P and
# -DSOURCE=<the project's source directory>.
include(${SOURCE}/cmake/operations.cmake)
set(callers
    "tests/module/student_deque_test.cpp=its rows in the unit tests"
    "tests/support/model.cpp=its row in the model's table, for the model test and the fuzzer"
    "explore/interprete.cpp=its row in the learner's program's table"
    "explore/sessao.cpp=its frame in the learner's program"
    "tests/explore/sequences/every_operation.txt=its line in the learner's sequence of every operation")
set(missing "")
foreach(caller IN LISTS callers)
  string(REGEX MATCH "^([^=]+)=(.*)$" caller "${caller}")
  set(file ${CMAKE_MATCH_1})
  set(what ${CMAKE_MATCH_2})
  file(READ ${SOURCE}/${file} text)
  foreach(operation IN LISTS STUDENT_DEQUE_OPERATIONS)
    # Code calls it by name and parenthesis; the learner's table names it
    # in a row, as a string or as the member its row's macro calls; a
    # sequence, by a line that starts with its name.
    set(call "[^A-Za-z0-9_]${operation}[ \t]*\\(")
    if(file MATCHES "interprete[.]cpp$")
      set(call "[(\"]${operation}[)\"]")
    elseif(file MATCHES "[.]txt$")
      set(call "(^|\n)${operation}( |\n|$)")
    endif()
    if(NOT text MATCHES "${call}")
      string(APPEND missing "\n  ${file} never calls ${operation}: ${what} (CONTRIBUTING, Adding an operation)")
    endif()
  endforeach()
endforeach()
if(missing)
  message(FATAL_ERROR "operations no test calls:${missing}")
endif()
list(LENGTH STUDENT_DEQUE_OPERATIONS count)
message(STATUS "each of the ${count} operations is called in every file that must test it")
