# The library's Debian packages beside vermada, one CPack component each:
# libvermada1 (the shared library), libvermada-dev (headers, the static
# library, the CMake package, vermada.pc, vermada(3)) and python3-vermada.
# Included by Package.cmake before CPack.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified library development)
if(VERMADA_PYTHON_MODULE)
    list(APPEND CPACK_COMPONENTS_ALL python)
endif()
set(library_package libvermada${PROJECT_VERSION_MAJOR})

# Each package's summary is the first line of its own description.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/LibraryPackageConfig.cmake)

set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME vermada)
set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${library_package})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
string(CONCAT CPACK_DEBIAN_LIBRARY_DESCRIPTION
    "loan instalments and repayment tables to the cent, shared library\n"
    "libvermada works out the level instalment that repays a loan, its\n"
    "repayment table and what a given payment, rate or principal means for it,\n"
    "in the 80-bit extended arithmetic of the Vermada calculator: the same\n"
    "figures, bit for bit.  A C interface, thread-safe, that keeps no state.")
# dpkg-shlibdeps finds the library through its shlibs (any 1.x will do
# for a program built against this one); the ldconfig trigger keeps the
# loader's cache current.
set(shlibs ${PROJECT_BINARY_DIR}/libvermada/shlibs)
file(WRITE ${shlibs} "libvermada ${PROJECT_VERSION_MAJOR} ${library_package} (>= ${PROJECT_VERSION})\n")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${shlibs} ${PROJECT_SOURCE_DIR}/data/libvermada/triggers)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libvermada-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${library_package} (= ${PROJECT_VERSION})")
# Its only binary is the static library, whose C++ run-time the program
# that links it brings.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
string(CONCAT CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "loan instalments and repayment tables to the cent, development files\n"
    "The headers of libvermada: vermada/vermada.h, its C interface, and\n"
    "vermada/vermada.hpp, a header-only C++ layer over it; the static library;\n"
    "the CMake package (find_package(Vermada)), vermada.pc for pkg-config and\n"
    "the manual page vermada(3).")

if(VERMADA_PYTHON_MODULE)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-vermada)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
    # The module is built for one version of Python.
    string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" python_version ${VERMADA_PYTHON_VERSION})
    math(EXPR python_next "${CMAKE_MATCH_2} + 1")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
        "python3 (>= ${python_version}~), python3 (<< ${CMAKE_MATCH_1}.${python_next}), python3-numpy")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
    string(CONCAT CPACK_DEBIAN_PYTHON_DESCRIPTION
        "loan instalments and repayment tables to the cent, Python module\n"
        "The module vermada: the instalment of a loan from the entries' texts or\n"
        "over numpy arrays of a million loans in one call, the repayment table as\n"
        "a numpy structured array, and the questions of a loan, in the 80-bit\n"
        "extended arithmetic of the Vermada calculator.")
endif()
