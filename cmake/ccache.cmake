# Compiles through ccache when it is installed; never needs it.  Named by
# every preset (CMAKE_PROJECT_TOP_LEVEL_INCLUDES), so read at the first
# project(), after the toolchain file.  A launcher of one's own
# (-DCMAKE_CXX_COMPILER_LAUNCHER=... or the variable of that name in the
# environment) is left as it is; -DVERMADA_CCACHE=OFF goes without.
# ccache keeps its cache in its own folder (~/.ccache, or ~/.cache/ccache;
# CCACHE_DIR to choose), which every build folder and the next clone reuse.
if(NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER AND NOT DEFINED ENV{CMAKE_CXX_COMPILER_LAUNCHER})
    find_program(VERMADA_CCACHE ccache NO_CMAKE_FIND_ROOT_PATH
                 DOC "ccache, which compiles through it when found; OFF compiles without")
    mark_as_advanced(VERMADA_CCACHE)
    if(VERMADA_CCACHE)
        # Paths in the source tree, where the build folders are too, taken
        # relative to it, and the folder compiled in left out: a clone in
        # another folder (CI's) reuses what an earlier clone compiled.  A
        # debugger then finds the sources from the build folder, where
        # they are relative to it.  Depend mode: the headers a compile read
        # come from its own -MD list, so that a miss costs the compile
        # alone, not a run of the preprocessor before it (a tenth more on
        # a fresh cache).
        set(CMAKE_CXX_COMPILER_LAUNCHER
            ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
            ${VERMADA_CCACHE})
    endif()
endif()
