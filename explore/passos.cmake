# Makes the learner's program's copy of the module: the module's own source,
# line for line, with a call of explora_passo(line, dq, no) at the end of
# each line of an insertion or a removal that assigns a link (ant, prox,
# inicio, final) or the count, or frees a node, so that the program sees each step as the code makes it;
# and the source's lines as C strings, for the frames to quote. The
# shipped library is built from the source itself, untouched.
#
#   cmake -DSOURCE=src/student_deque.cpp -DCOPY=out.cpp -DLINES=out.inc -P passos.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${SOURCE} text)
# A list of lines: the source's own semicolons and brackets stand aside.
string(REPLACE ";" "@SEMICOLON@" text "${text}")
string(REPLACE "[" "@OPEN@" text "${text}")
string(REPLACE "]" "@CLOSE@" text "${text}")
string(REGEX REPLACE "\n$" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
get_filename_component(name ${SOURCE} NAME)
set(copy "extern \"C\" void explora_passo(int linha, const void *dq, const void *no)@SEMICOLON@\n#line 1 \"${name}\"\n")
set(quoted "")
set(inside OFF)
foreach(line IN LISTS lines)
  if(line MATCHES "^int (insere|remove)[A-Za-z]*_Deque\\(")
    set(inside ON)
  elseif(line MATCHES "^}")
    set(inside OFF)
  endif()
  string(REPLACE "\\" "\\\\" escaped "${line}")
  string(REPLACE "\"" "\\\"" escaped "${escaped}")
  string(APPEND quoted "\"${escaped}\",\n")
  set(step OFF)
  if(inside AND line MATCHES "^ +(no|dq)(->[a-z]+)+ = .*@SEMICOLON@$" AND NOT line MATCHES "->dados = ")
    set(step ON)
  elseif(inside AND line MATCHES "^ +dq->qtd(\\+\\+|--)@SEMICOLON@$")
    set(step ON)
  elseif(inside AND line MATCHES "^ +STUDENT_DEQUE_FREE\\(no\\)@SEMICOLON@$")
    set(step ON)
  endif()
  if(step)
    string(APPEND line " explora_passo(__LINE__, dq, no)@SEMICOLON@")
  endif()
  string(APPEND copy "${line}\n")
endforeach()
foreach(var copy quoted)
  string(REPLACE "@SEMICOLON@" ";" ${var} "${${var}}")
  string(REPLACE "@OPEN@" "[" ${var} "${${var}}")
  string(REPLACE "@CLOSE@" "]" ${var} "${${var}}")
endforeach()
# Rewritten only when changed, so that a build after no change rebuilds
# nothing.
file(CONFIGURE OUTPUT ${COPY} CONTENT "${copy}" @ONLY)
file(CONFIGURE OUTPUT ${LINES} CONTENT "${quoted}" @ONLY)
