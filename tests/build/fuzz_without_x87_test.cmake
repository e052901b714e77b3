# Configures the fuzzers with clang for a machine without the x87 unit
# (aarch64; compiled, never linked, so no sysroot is needed) and checks
# that nothing there is made with the unit.
#   cmake -DSOURCE=.. -DBINARY=.. -DGENERATOR=.. -P fuzz_without_x87_test.cmake
find_program(clang clang++ NO_CACHE)
if(NOT clang)
    message("skipped: clang++ is not installed")
    return()
endif()
file(REMOVE_RECURSE ${BINARY})
execute_process(COMMAND ${CMAKE_COMMAND} -E env CXX=${clang}
                        ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
                        -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64
                        -DCMAKE_CXX_COMPILER_TARGET=aarch64-linux-gnu -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY
                        -DVERMADA_FUZZ=ON -DVERMADA_GUI=OFF -DVERMADA_BENCHMARKS=OFF -DBUILD_TESTING=OFF
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configure exits with ${result}:\n${output}")
endif()
file(GLOB_RECURSE build_files ${BINARY}/*.ninja ${BINARY}/*.make ${BINARY}/link.txt)
foreach(file IN LISTS build_files)
    file(STRINGS ${file} uses REGEX "x87_extended")
    if(uses)
        message(FATAL_ERROR "${file} builds with the x87 unit:\n${uses}")
    endif()
endforeach()
file(STRINGS ${BINARY}/fuzz/fuzzers.txt fuzzers)
if(NOT fuzzers STREQUAL "text_to_number;batch;page_calls")
    message(FATAL_ERROR "run-fuzzers would run '${fuzzers}', expected text_to_number;batch;page_calls")
endif()
message("aarch64: the fuzzers text_to_number and batch, nothing made with the x87 unit")
