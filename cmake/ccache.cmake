# Compiles through ccache when it is installed; never needs it.  Named by
# every preset (CMAKE_PROJECT_TOP_LEVEL_INCLUDES), so read at the first
# project(), after the toolchain file.  A launcher of one's own
# (-DCMAKE_CXX_COMPILER_LAUNCHER=... or the variable of that name in the
# environment) is left as it is; -DVERMADA_CCACHE=OFF goes without.
# ccache keeps its cache in its own folder (~/.ccache, or ~/.cache/ccache),
# so that every build folder, and the next fresh clone, reuses it.
if(NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER AND NOT DEFINED ENV{CMAKE_CXX_COMPILER_LAUNCHER})
    find_program(VERMADA_CCACHE ccache NO_CMAKE_FIND_ROOT_PATH
                 DOC "ccache, which compiles through it when found; OFF compiles without")
    mark_as_advanced(VERMADA_CCACHE)
    if(VERMADA_CCACHE)
        set(CMAKE_CXX_COMPILER_LAUNCHER ${VERMADA_CCACHE})
    endif()
endif()
