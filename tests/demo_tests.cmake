# The demo's tests: its whole output against the golden files, and its pause.

# On Windows the pause is the command processor's, whose prompt differs.
set(check_output -P ${CMAKE_CURRENT_SOURCE_DIR}/check_output.cmake)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  # The emulator may be a command with arguments: a list, passed joined by |.
  string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
  list(PREPEND check_output "-DEMULATOR=${emulator}")
endif()
if(WIN32)
  list(PREPEND check_output -DWINDOWS=ON)
endif()
add_test(NAME demo_output COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:student_deque_demo>
                                  -DGOLDEN=${golden}/demo.txt ${check_output})
add_test(NAME demo_output_with_arguments
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:student_deque_demo> -DGOLDEN=${golden}/demo.txt
                 "-DARGS=--help|x y|-" ${check_output})

# The demo once more, over the counting copy of the module with every
# allocation refused: the script must still run to its end.
add_executable(demo_no_memory ${PROJECT_SOURCE_DIR}/src/main.cpp ${PROJECT_SOURCE_DIR}/src/pausa.cpp
                              support/refuse_alloc.cpp)
target_link_libraries(demo_no_memory PRIVATE test_support student_deque_counted student_deque_options)
add_test(NAME demo_output_no_memory COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:demo_no_memory>
                                            -DGOLDEN=${golden}/demo_no_memory.txt ${check_output})
set_tests_properties(demo_output demo_output_with_arguments demo_output_no_memory PROPERTIES LABELS demo)

# The pause on a terminal and without one; on Windows it is the command
# processor's own. Each script's table of cases is the list of its tests.
if(CMAKE_CROSSCOMPILING)
  return()
endif()
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  left_out(python3 "demo_pause_*")
  return()
endif()
# The cases that aim a signal at a change of the terminal's settings slow
# tcsetattr down with a preloaded stand-in, which only Linux builds here.
set(slow_tcsetattr "")
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_library(slow_tcsetattr MODULE support/slow_tcsetattr.c)
  target_link_libraries(slow_tcsetattr PRIVATE ${CMAKE_DL_LIBS} student_deque_options)
  target_compile_definitions(slow_tcsetattr PRIVATE _GNU_SOURCE) # for RTLD_NEXT
  set(slow_tcsetattr SLOW_TCSETATTR_LIB=$<TARGET_FILE:slow_tcsetattr>)
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/pause_common.py)
foreach(script pause_pty pause_no_terminal)
  set(script_path ${CMAKE_CURRENT_SOURCE_DIR}/${script}.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script_path})
  execute_process(COMMAND ${Python3_EXECUTABLE} ${script_path} --list OUTPUT_VARIABLE cases
                          OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  foreach(case IN LISTS cases)
    add_test(NAME demo_${script}_${case} COMMAND Python3::Interpreter ${script_path}
                                               $<TARGET_FILE:student_deque_demo> ${golden}/demo.txt ${case})
    set_tests_properties(demo_${script}_${case} PROPERTIES LABELS terminal ENVIRONMENT "${slow_tcsetattr}"
                                                           SKIP_RETURN_CODE 77)
  endforeach()
endforeach()
