# Read by cpack: the installer installs the programs' component alone; the
# zip has the library too.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_VERMADA_BUILD_DIR};Vermada;Unspecified;/")
endif()
