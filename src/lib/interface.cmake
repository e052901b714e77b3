# The C interface's own code, over the runs: compiled once for the shared
# and static libraries here, and for the npm package (src/npm) in
# WebAssembly.
add_library(vermada_interface OBJECT
    ${CMAKE_CURRENT_LIST_DIR}/amounts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/calculate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine_environment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry_point.cpp
    ${CMAKE_CURRENT_LIST_DIR}/outcome.cpp
    ${CMAKE_CURRENT_LIST_DIR}/questions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/table.cpp
)
target_include_directories(vermada_interface PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
target_link_libraries(vermada_interface PRIVATE vermada_runs)
target_compile_definitions(vermada_interface PRIVATE VERMADA_BUILDING_LIBRARY
                                                     VERMADA_LIBRARY_VERSION="${PROJECT_VERSION}")
