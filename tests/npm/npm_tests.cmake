# The npm package under node, as a program installs it: its tarball into an
# empty project, offline, then imported by name.  With VERMADA_CALC its
# answers are compared with the native vermada-calc's; with tsc (Debian's
# node-typescript) a program in TypeScript is checked against its types.
find_program(VERMADA_TSC tsc)
if(TARGET npm_package AND VERMADA_NPM)
    add_test(NAME npm_package
             COMMAND ${CMAKE_COMMAND} -E env VERMADA_NPM_TARBALL=${VERMADA_NPM_TARBALL} VERMADA_NPM=${VERMADA_NPM}
                     VERMADA_CALC=${VERMADA_CALC}
                     VERMADA_TSC=$<$<BOOL:${VERMADA_TSC}>:${VERMADA_TSC}> ${VERMADA_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/npm_package.test.mjs)
    set_tests_properties(npm_package PROPERTIES TIMEOUT 300)
endif()
