# Configures (once) and builds a thread-sanitized build of the network stress executable, then
# runs it; any data race the sanitizer reports fails the test.
if(NOT EXISTS ${BUILD}/build.ninja)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
      -DCELLBREAK_SANITIZE=thread
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring the thread-sanitizer build failed")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target cellbreak_stress -- -j4 RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building the thread-sanitizer stress executable failed")
endif()
set(ENV{TSAN_OPTIONS} "halt_on_error=1 second_deadlock_stack=1")
execute_process(COMMAND ${BUILD}/cellbreak_stress RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
# Kernels with a wide address randomisation break the sanitizer's memory layout before the test
# starts; it then runs with randomisation off for this process only.
string(FIND "${err}" "unexpected memory mapping" layout)
if(NOT status EQUAL 0 AND NOT layout EQUAL -1)
  find_program(SETARCH setarch)
  if(SETARCH)
    execute_process(COMMAND ${SETARCH} ${CMAKE_HOST_SYSTEM_PROCESSOR} -R ${BUILD}/cellbreak_stress
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
endif()
message(STATUS "${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the stress run failed under the thread sanitizer (status ${status})")
endif()
string(FIND "${err}" "WARNING: ThreadSanitizer" race)
if(NOT race EQUAL -1)
  message(FATAL_ERROR "the thread sanitizer reported a race")
endif()
