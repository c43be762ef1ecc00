# Runs the learner's program once and checks what it did: its standard
# output against a golden file (or a pattern), its standard error against a
# pattern, and its exit status.
#
#   cmake -DEXE=... [-DARGS=a|b] [-DINPUT=file [-DBAD_LINE=line]] [-DOUTPUT=file]
#         [-DGOLDEN=file [-DMESSAGE=text] [-DASCII=ON] [-DPAGE=ON] | -DPATTERN=regex] [-DPRINTED=demo-golden]
#         [-DSTDERR=regex] [-DSTEPS=module-source] [-DMERGED=ON] [-DTEMP_DIR=dir|EMPTY|ABSENT|WINDOWS_TEMP]
#         [-DSTATUS=n] [-DWIDTH=columns] [-DFILE_NAME=name] [-DLANGUAGE=lang|C [-DLOCPATH=dir]] [-DEMULATOR=cmd|arg]
#         [-DWINDOWS=ON] -P check_run.cmake
#
# INPUT is standard input (the null device if unset), with BAD_LINE in
# place of its line @BAD_LINE@; OUTPUT, where set, takes the standard
# output instead of the check. With MESSAGE, the frame's refusal must say
# it (its breaks undone), and stands as @MESSAGE@ for the golden. With
# ASCII, the golden's box-drawing characters are read as the ASCII drawing
# has them, so that one golden serves both. With PAGE, the page's style and
# script, which must be there whole, stand as @pagina.css@ and @pagina.js@. With PRINTED, the
# lines the frames show as printed are put together and compared with the
# demo's golden output, less its last line, the pause prompt. With WIDTH, no
# line of the output may be wider (in bytes: for the ASCII drawing), but for
# the printed ones, which are the library's own as it prints them. STDERR must
# match the whole of standard error (empty if unset); an emulator may add
# lines of its own, so under one only the pattern's own lines are looked for.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
if(NOT INPUT)
  set(INPUT /dev/null)
endif()
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
get_filename_component(name "${GOLDEN}${PRINTED}" NAME_WE)
string(MAKE_C_IDENTIFIER "${name}${ARGS}${BAD_LINE}" name)
if(DEFINED BAD_LINE)
  file(READ "${INPUT}" lines)
  string(REPLACE "@BAD_LINE@" "${BAD_LINE}" lines "${lines}")
  set(INPUT "${CMAKE_CURRENT_BINARY_DIR}/explore_${name}.input.txt")
  file(WRITE "${INPUT}" "${lines}")
endif()
# With FILE_NAME, INPUT is copied to a file of that name, which the
# arguments name as @FILE@: the program reads it, not standard input.
if(FILE_NAME)
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${FILE_NAME}")
  configure_file("${INPUT}" "${file}" COPYONLY)
  list(TRANSFORM args REPLACE "@FILE@" "${file}")
  set(INPUT /dev/null)
endif()
set(output OUTPUT_VARIABLE out)
set(error ERROR_VARIABLE err)
# Both on one pipe, in the order written, as a terminal or 2>&1 shows them.
set(err "")
if(MERGED)
  set(error ERROR_VARIABLE out)
endif()
if(OUTPUT)
  set(output OUTPUT_FILE ${OUTPUT})
endif()
# TEMP_DIR is the run's TMPDIR (EMPTY: set, and empty; ABSENT: a directory
# that is not there), where the file that takes what a call prints is made:
# it must not be left there.
if(TEMP_DIR STREQUAL "EMPTY")
  set(ENV{TMPDIR} "")
elseif(TEMP_DIR STREQUAL "ABSENT")
  set(ENV{TMPDIR} ${CMAKE_CURRENT_BINARY_DIR}/no-such-directory)
elseif(TEMP_DIR STREQUAL "WINDOWS_TEMP")
  # Windows makes the file in the system's temporary directory, which
  # wine keeps in its prefix: cmd says where, and winepath where that is.
  execute_process(COMMAND ${emulator} cmd /c echo %TEMP% OUTPUT_VARIABLE windows_temp OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  if(emulator)
    execute_process(COMMAND ${emulator} winepath -u ${windows_temp} OUTPUT_VARIABLE windows_temp
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(GLOB temp_before ${windows_temp}/sdq*)
elseif(TEMP_DIR)
  file(REMOVE_RECURSE ${TEMP_DIR})
  file(MAKE_DIRECTORY ${TEMP_DIR})
  set(ENV{TMPDIR} ${TEMP_DIR})
endif()
# The messages' language: English unless the row names one, whose UTF-8
# locale the tests made under LOCPATH; C is the C locale, which speaks
# English whatever LANGUAGE asks for.
if(NOT DEFINED LANGUAGE)
  set(ENV{LANGUAGE} en)
elseif(LANGUAGE STREQUAL "C")
  set(ENV{LC_ALL} C)
  set(ENV{LANGUAGE} pt_BR)
else()
  set(ENV{LOCPATH} ${LOCPATH})
  set(ENV{LC_ALL} ${LANGUAGE}.UTF-8)
  unset(ENV{LANGUAGE})
endif()
execute_process(
  COMMAND ${emulator} ${EXE} ${args}
  INPUT_FILE ${INPUT}
  ${output}
  ${error}
  RESULT_VARIABLE status
  TIMEOUT 120)
if(TEMP_DIR STREQUAL "WINDOWS_TEMP")
  file(GLOB left ${windows_temp}/sdq*)
  if(temp_before)
    list(REMOVE_ITEM left ${temp_before})
  endif()
  if(left)
    message(FATAL_ERROR "the run left ${left} in the system's temporary directory")
  endif()
elseif(TEMP_DIR AND NOT TEMP_DIR MATCHES "^(EMPTY|ABSENT)$")
  file(GLOB left ${TEMP_DIR}/*)
  if(left)
    message(FATAL_ERROR "the run left ${left} in its TMPDIR")
  endif()
endif()
if(WINDOWS)
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REPLACE "\r\n" "\n" err "${err}")
endif()

function(fail what)
  set(actual "${CMAKE_CURRENT_BINARY_DIR}/explore_${name}.actual.txt")
  file(WRITE "${actual}" "${out}")
  message(FATAL_ERROR "${what}; the standard output is in ${actual}, and the standard error was [${err}]")
endfunction()

if(WIDTH)
  string(REPLACE ";" "," lines "${out}")
  string(REPLACE "\n" ";" lines "${lines}")
  foreach(line IN LISTS lines)
    string(LENGTH "${line}" length)
    # A printed line is the library's own, a refused line the learner's; a
    # line's next part that is one word has no blank to break at.
    if(length GREATER WIDTH AND NOT line MATCHES "^    ([|]|the line: )" AND NOT line MATCHES "^        [^ ]+$")
      fail("a line is wider than ${WIDTH} columns: [${line}]")
    endif()
  endforeach()
endif()
if(DEFINED MESSAGE)
  # A refusal goes on under the margin, broken at blanks it drops.
  string(REGEX MATCH "refused: [^\n]*(\n        [^\n]*)*" refusal "${out}")
  string(REPLACE "\n        " " " said "${refusal}")
  if(NOT said STREQUAL "refused: ${MESSAGE}")
    fail("the frame's refusal is [${said}], not [refused: ${MESSAGE}]")
  endif()
  string(REPLACE "${refusal}" "refused: @MESSAGE@" out "${out}")
  # The refused line as typed, shown under the refusal, is the row's own.
  if(DEFINED BAD_LINE)
    string(REPLACE "the line: ${BAD_LINE}\n" "the line: @BAD_LINE@\n" out "${out}")
  endif()
endif()
# The page's style and script are files of their own, which its golden
# stands for by name: a golden pins the frames, the browser test the script.
if(PAGE)
  foreach(part css js)
    file(READ ${CMAKE_CURRENT_LIST_DIR}/../../explore/pagina.${part} text)
    string(FIND "${out}" "${text}" at)
    if(at EQUAL -1)
      fail("the page does not hold explore/pagina.${part} whole")
    endif()
    string(REPLACE "${text}" "@pagina.${part}@\n" out "${out}")
  endforeach()
endif()
# A maintainer rewrites the goldens from the rows themselves, after reading
# the new frames: STUDENT_DEQUE_WRITE_GOLDEN=1 ctest -R '^explore_'. The
# ASCII rows read the box-drawing golden, and write nothing.
if(GOLDEN AND NOT ASCII AND "$ENV{STUDENT_DEQUE_WRITE_GOLDEN}" STREQUAL "1")
  file(WRITE "${GOLDEN}" "${out}")
endif()
if(GOLDEN)
  file(READ "${GOLDEN}" expected)
  if(ASCII)
    set(box_drawing ─ │ ┌ ┐ └ ┘ ▼ ▲ ► ⋮ ◄)
    set(ascii_drawing - | + + + + v ^ > : <)
    foreach(box plain IN ZIP_LISTS box_drawing ascii_drawing)
      string(REPLACE "${box}" "${plain}" expected "${expected}")
    endforeach()
  endif()
  if(NOT out STREQUAL expected)
    fail("the output differs from ${GOLDEN}")
  endif()
endif()
if(PATTERN AND NOT out MATCHES "${PATTERN}")
  fail("the output does not match [${PATTERN}]")
endif()
# A block's name is never a field's: a node named like a mark would make
# "prox n2" read as pointing at the record's n2.
if(WIDTH)
  string(REGEX MATCHALL "[+]- [^ ]+ -" titles "${out}")
  foreach(title IN LISTS titles)
    string(REGEX REPLACE "^[+]- ([^ ]+) -$" "\\1" label "${title}")
    if(label MATCHES "^(inicio|final|qtd|ant|dados|prox|matricula|nome|n1|n2|n3|al)$")
      fail("a block is named ${label}, as a field of the module is")
    endif()
  endforeach()
endif()
# Each step a frame shows quotes the module's source at the line it names,
# and a call's steps run down its code.
if(STEPS)
  file(STRINGS ${STEPS} source)
  string(REPLACE ";" "@SEMICOLON@" text "${out}")
  string(REPLACE "\n" ";" lines "${text}")
  set(last 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\[")
      set(last 0)
    elseif(line MATCHES "^    [0-9]+\\. src/student_deque\\.cpp:([0-9]+): (.*)$")
      set(number ${CMAKE_MATCH_1})
      string(REPLACE "@SEMICOLON@" ";" quoted "${CMAKE_MATCH_2}")
      math(EXPR index "${number} - 1")
      list(GET source ${index} real)
      string(STRIP "${real}" real)
      if(NOT quoted STREQUAL real OR NOT number GREATER last)
        fail("a step quotes line ${number} as [${quoted}], after line ${last}; the line is [${real}]")
      endif()
      set(last ${number})
    endif()
  endforeach()
endif()
if(PRINTED)
  # A printed line is shown behind a bar at the frame's margin of four
  # columns; the boxes and arrows start further in.
  string(REGEX MATCHALL "\n    [|][^\n]*" lines "\n${out}")
  set(printed "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\n    [|] ?" "" line "${line}")
    string(APPEND printed "${line}\n")
  endforeach()
  file(READ "${PRINTED}" demo)
  string(REGEX REPLACE "[^\n]*\n$" "" demo "${demo}")
  if(NOT printed STREQUAL demo)
    fail("the lines shown as printed are not the demo's output of ${PRINTED}: they are [${printed}]")
  endif()
endif()
if(NOT status EQUAL STATUS)
  fail("the exit status was [${status}], not ${STATUS}")
endif()
if(EMULATOR)
  if(STDERR AND NOT err MATCHES "${STDERR}")
    fail("the standard error does not hold [${STDERR}]")
  endif()
elseif(STDERR)
  if(NOT err MATCHES "^${STDERR}$")
    fail("the standard error is not [${STDERR}]")
  endif()
elseif(NOT err STREQUAL "")
  fail("the standard error was not empty")
endif()
