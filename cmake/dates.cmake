# Dates for reproducible packages.
#
#   student_deque_epoch(<var> <YYYY-MM-DD>)       seconds since 1970 at 00:00 UTC
#   student_deque_format_epoch(<var> <seconds> <format>)   as string(TIMESTAMP)

# The civil-to-days count of the proleptic Gregorian calendar.
function(student_deque_epoch var date)
  if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "not a date: '${date}'")
  endif()
  math(EXPR y "${CMAKE_MATCH_1}")
  math(EXPR m "${CMAKE_MATCH_2}")
  math(EXPR d "${CMAKE_MATCH_3}")
  if(m LESS_EQUAL 2)
    math(EXPR y "${y} - 1")
    math(EXPR shifted "${m} + 9")
  else()
    math(EXPR shifted "${m} - 3")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR yoe "${y} - ${era} * 400")
  math(EXPR doy "(153 * ${shifted} + 2) / 5 + ${d} - 1")
  math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
  math(EXPR days "${era} * 146097 + ${doe} - 719468")
  math(EXPR seconds "${days} * 86400")
  set(${var} ${seconds} PARENT_SCOPE)
endfunction()

# string(TIMESTAMP) formats the time in SOURCE_DATE_EPOCH when it is set.
function(student_deque_format_epoch var seconds format)
  set(saved "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${seconds})
  string(TIMESTAMP text "${format}" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
