# Cross-configures for Windows against the Qt 6 stub, once per window, and
# checks that configure succeeds with one target Vermada, made in the
# chosen window's folder, and that the installer's shortcut goes to it.
#   cmake -DSOURCE=.. -DBINARY=.. -DTOOLCHAIN=.. -DSTUB=.. -DGENERATOR=.. -P windows_window_test.cmake
# Prints "skipped: ..." (the test's skip expression) without the tools.
file(STRINGS ${TOOLCHAIN} compiler_line REGEX "^set\\(CMAKE_CXX_COMPILER ")
string(REGEX REPLACE "^set\\(CMAKE_CXX_COMPILER +([^ )]+).*" "\\1" compiler "${compiler_line}")
foreach(tool IN ITEMS ${compiler} rsvg-convert icotool)
    find_program(found_${tool} ${tool} NO_CACHE)
    if(NOT found_${tool})
        message("skipped: ${tool} is not installed (scripts/install-deps --windows)")
        return()
    endif()
endforeach()

set(expected_folder_native src/win32)
set(expected_folder_qt src/qt)
set(failures 0)
foreach(window IN ITEMS native qt)
    set(dir ${BINARY}/${window})
    file(REMOVE_RECURSE ${dir})
    # CMake's file API lists every target with the folder that made it.
    file(WRITE ${dir}/.cmake/api/v1/query/codemodel-v2 "")
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${dir} -G ${GENERATOR}
                            -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DQt6_DIR=${STUB}/Qt6
                            -DVERMADA_WINDOW=${window} -DVERMADA_BENCHMARKS=OFF
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message("FAIL ${window}: configure exits with ${result}:\n${output}")
        math(EXPR failures "${failures} + 1")
        continue()
    endif()

    file(GLOB index ${dir}/.cmake/api/v1/reply/index-*.json)
    file(READ ${index} json)
    string(JSON codemodel_file GET "${json}" reply codemodel-v2 jsonFile)
    file(READ ${dir}/.cmake/api/v1/reply/${codemodel_file} json)
    string(JSON configuration GET "${json}" configurations 0)
    string(JSON target_count LENGTH "${configuration}" targets)
    set(folders)
    math(EXPR last "${target_count} - 1")
    foreach(i RANGE ${last})
        string(JSON name GET "${configuration}" targets ${i} name)
        if(name STREQUAL "Vermada")
            string(JSON directory GET "${configuration}" targets ${i} directoryIndex)
            string(JSON folder GET "${configuration}" directories ${directory} source)
            list(APPEND folders ${folder})
        endif()
    endforeach()
    if(NOT folders STREQUAL expected_folder_${window})
        message("FAIL ${window}: targets Vermada made in '${folders}', expected one, in ${expected_folder_${window}}")
        math(EXPR failures "${failures} + 1")
    endif()

    file(STRINGS ${dir}/CPackConfig.cmake shortcut REGEX "CPACK_NSIS_VERMADA_WINDOW ")
    if(NOT shortcut MATCHES "\"Vermada.exe\"")
        message("FAIL ${window}: the installer's shortcut is '${shortcut}', not Vermada.exe")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures} failures")
endif()
message("native and qt: configure succeeds with one Vermada, the chosen window's")
