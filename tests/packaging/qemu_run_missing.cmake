# cmake/qemu-run where qemu-user is missing: it must say which program it
# lacks and fail with 127, as a shell does for a command it cannot find,
# so that an emulated test never passes for a program that never ran.
#   cmake -DSOURCE_DIR=... -P qemu_run_missing.cmake
execute_process(COMMAND env PATH=/nonexistent /bin/sh ${SOURCE_DIR}/cmake/qemu-run aarch64 /nonexistent /bin/true
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 127)
  message(FATAL_ERROR "qemu-run without qemu gave status '${status}', not 127 (stderr: ${err})")
endif()
if(NOT err MATCHES "qemu-aarch64-static not found")
  message(FATAL_ERROR "qemu-run without qemu said '${err}', not which program it lacks")
endif()
