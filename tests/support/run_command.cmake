# run(command args...) for the test scripts: runs a command, fails the script
# with what it printed unless it exits with 0, and leaves its standard output
# and error, together, in last_output.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

# expect_needed(<objdump> <program> YES|NO): the ELF program does, or does
# not, record the shared library among what it needs.
function(expect_needed objdump program wanted)
  run(${objdump} -p ${program})
  string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${last_output}")
  if(needed MATCHES "libstudent_deque\\.so")
    set(found YES)
  else()
    set(found NO)
  endif()
  if(NOT found STREQUAL wanted)
    message(FATAL_ERROR "${program} should record libstudent_deque as needed: ${wanted}; it has: ${needed}")
  endif()
endfunction()
