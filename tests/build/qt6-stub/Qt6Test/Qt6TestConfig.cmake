if(NOT TARGET Qt6::Test)
    add_library(Qt6::Test INTERFACE IMPORTED)
endif()
set(Qt6Test_FOUND TRUE)
