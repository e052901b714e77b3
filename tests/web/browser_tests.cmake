# The page's tests in Debian's Chromium and ESLint over its JavaScript,
# included under Emscripten with or without GoogleTest.  playwright-core and
# ESLint come from the npm registry as package-lock.json pins them, once
# (web_npm_ci); later runs reuse them.
# VERMADA_CALC, a native vermada-calc, adds the comparisons of the tables
# with its own.
find_program(VERMADA_CHROMIUM NAMES chromium chromium-browser)
find_program(VERMADA_NPM npm)
# Reads the printed page's text; without it that test is skipped.
find_program(VERMADA_PDFTOTEXT pdftotext)
# Draws the project's SVG to check the page's app icons; without it that
# test is skipped.
find_program(VERMADA_RSVG_CONVERT rsvg-convert)
set(VERMADA_CALC "" CACHE FILEPATH "A native vermada-calc whose tables the page's are compared with")
set(web_page_tests OFF)
if(VERMADA_CHROMIUM AND VERMADA_NPM)
    set(web_page_tests ON)
    set(npm_dir ${PROJECT_BINARY_DIR}/tests/web/npm)
    file(GLOB browser_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.mjs)
    # The tests beside their node_modules: ES modules find packages only
    # in the folders above them.
    foreach(source IN LISTS browser_test_sources ITEMS ${CMAKE_CURRENT_LIST_DIR}/package.json
                                                      ${CMAKE_CURRENT_LIST_DIR}/package-lock.json)
        get_filename_component(name ${source} NAME)
        configure_file(${source} ${npm_dir}/${name} COPYONLY)
    endforeach()
    add_test(NAME web_npm_ci
             COMMAND ${CMAKE_COMMAND} -DNPM=${VERMADA_NPM} -DNPM_DIR=${npm_dir}
                     -P ${CMAKE_CURRENT_LIST_DIR}/npm_ci_once.cmake)
    set_tests_properties(web_npm_ci PROPERTIES FIXTURES_SETUP web_npm RESOURCE_LOCK web_npm)
    foreach(suite IN ITEMS window schedule answers loan_link page_load page_start engine_worker engine_calls reading
                          small_screens dark npm_in_browser offline)
        add_test(NAME web_page_${suite}
                 COMMAND ${CMAKE_COMMAND} -E env VERMADA_WEB_DIR=${PROJECT_BINARY_DIR}
                         VERMADA_CHROMIUM=${VERMADA_CHROMIUM} VERMADA_CALC=${VERMADA_CALC}
                         VERMADA_PDFTOTEXT=$<$<BOOL:${VERMADA_PDFTOTEXT}>:${VERMADA_PDFTOTEXT}>
                         VERMADA_RSVG_CONVERT=$<$<BOOL:${VERMADA_RSVG_CONVERT}>:${VERMADA_RSVG_CONVERT}>
                         VERMADA_SOURCE_DIR=${PROJECT_SOURCE_DIR}
                         ${VERMADA_NODE} --test ${npm_dir}/${suite}.test.mjs)
        set_tests_properties(web_page_${suite} PROPERTIES FIXTURES_REQUIRED web_npm TIMEOUT 900)
    endforeach()

    # ESLint over the page's JavaScript, run from the source tree with the
    # config's copy beside node_modules (tests/web/eslint.config.mjs).
    add_test(NAME web_lint
             COMMAND ${VERMADA_NODE} ${npm_dir}/node_modules/eslint/bin/eslint.js
                     --config ${npm_dir}/eslint.config.mjs --max-warnings 0
                     src/web/page/*.js src/web/*.mjs src/web/engine_calls.js src/web/service_worker.js
                     tests/web/*.mjs bench/*.mjs src/npm/index.js tests/npm/*.mjs
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(web_lint PROPERTIES FIXTURES_REQUIRED web_npm)
endif()
add_feature_info(WebPageTests web_page_tests "the page's tests in Chromium and ESLint over its JavaScript (need chromium and npm)")
