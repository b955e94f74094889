# Runs the runner as a user does and checks its exit code, and its trace or its error message.
# -DVANTALOO=exe -DSCRIPT=file -DEXPECT_CODE=n [-DEXPECT_OUTPUT=file with the whole trace]
# [-DEXPECT_ERROR=text the error output must hold, in printable lines]
get_filename_component(name "${SCRIPT}" NAME_WE)
set(data "${CMAKE_CURRENT_BINARY_DIR}/runner-data-${name}")
file(REMOVE_RECURSE "${data}")
execute_process(COMMAND "${VANTALOO}" --headless --script "${SCRIPT}" --trace - --data "${data}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${data}")
if(NOT code EQUAL EXPECT_CODE)
    message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED EXPECT_OUTPUT)
    file(READ "${EXPECT_OUTPUT}" expected)
    if(NOT out STREQUAL expected)
        file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/actual.trace" "${out}")
        message(FATAL_ERROR "the trace differs from ${EXPECT_OUTPUT}; this run's trace is in "
                            "${CMAKE_CURRENT_BINARY_DIR}/actual.trace")
    endif()
endif()
if(DEFINED EXPECT_ERROR)
    string(FIND "${err}" "${EXPECT_ERROR}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the error output does not hold \"${EXPECT_ERROR}\":\n${err}")
    endif()
    # Whatever the script holds, the refusal reaches the terminal as printable lines.
    string(REGEX MATCH "[^ -~\n]" unprintable "${err}")
    if(NOT unprintable STREQUAL "")
        message(FATAL_ERROR "the error output holds a byte that is not printable:\n${err}")
    endif()
    if(NOT out STREQUAL "")
        message(FATAL_ERROR "a refused script still ran:\n${out}")
    endif()
endif()
