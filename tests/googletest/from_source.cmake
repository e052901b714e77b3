# Debian's GoogleTest sources built for the target, where no GoogleTest
# library for it is installed: sets GTest_FOUND when they are there.
set(VERMADA_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built for cross targets")
if(EXISTS ${VERMADA_GTEST_SOURCE}/CMakeLists.txt)
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_BINARY_DIR}/googletest)
    set(GTest_FOUND TRUE)
endif()
