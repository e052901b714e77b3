# Windows tests cross-built here run under Wine (the toolchain's emulator,
# whichever it is) through wine-run: in the build's own prefix, with no
# display, one persistent wineserver for all of them, stopped by the
# cleanup test wine_server.stop.
set(VERMADA_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
list(LENGTH CMAKE_CROSSCOMPILING_EMULATOR words)
set(VERMADA_WINE_RUN_SCRIPT "bash ${CMAKE_CURRENT_LIST_DIR}/wine-run") # then a prefix, the words, the emulator
set(VERMADA_WINE_RUN bash ${CMAKE_CURRENT_LIST_DIR}/wine-run ${VERMADA_WINE_PREFIX} ${words}
    ${CMAKE_CROSSCOMPILING_EMULATOR})
# Targets made from here on take it as their emulator (and so do their
# gtest_discover_tests, which run at test time).
set(CMAKE_CROSSCOMPILING_EMULATOR ${VERMADA_WINE_RUN})
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
# Discovery runs under Wine too, the first one while the prefix is made.
set(vermada_discover_options DISCOVERY_TIMEOUT 300 PROPERTIES FIXTURES_REQUIRED wine_server)

# Debian's GoogleTest sources, built for the target.
include(googletest/from_source.cmake)

# Wine's exit status of a crashed program is not reliable: every test
# program ends itself with a non-zero status instead.
add_library(vermada_exit_on_crash OBJECT ${CMAKE_CURRENT_LIST_DIR}/exit_on_crash.cpp)
link_libraries(vermada_exit_on_crash)
