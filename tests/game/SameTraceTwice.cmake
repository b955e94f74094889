# Runs the script twice with the same seed and fails unless both traces are the same to the
# byte and the run reached what it was written for (EXPECT_LINE, a text the trace must hold).
foreach(run 1 2)
    execute_process(COMMAND ${VANTALOO} --headless --seed 7 --script ${SCRIPT} --trace ${OUT}.${run}
                    RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "run ${run} exited with ${code}")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}.1 ${OUT}.2 RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "the two traces differ: ${OUT}.1 ${OUT}.2")
endif()
file(READ ${OUT}.1 trace)
string(FIND "${trace}" "${EXPECT_LINE}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the trace never shows ${EXPECT_LINE}")
endif()
