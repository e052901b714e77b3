# `make package`: a Debian package built by CPack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vermada)
set(CPACK_PACKAGE_VENDOR "Vermada developers")
set(CPACK_PACKAGE_CONTACT "Vermada developers <maintainers@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "loan repayment calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "Vermada works out the level instalment that repays a loan over its term,\n"
    "rounded up to a whole cent, in 80-bit extended precision.  It has a\n"
    "calculator window and the command line vermada-calc for scripts and\n"
    "batches of loans.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build is packaged for the machine it builds for, with the
# dependencies of that machine's libraries (multiarch, beside the build
# machine's), not those of their twins here.
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
    find_program(VERMADA_DPKG_ARCHITECTURE dpkg-architecture)
    mark_as_advanced(VERMADA_DPKG_ARCHITECTURE)
    if(VERMADA_DPKG_ARCHITECTURE)
        execute_process(COMMAND ${VERMADA_DPKG_ARCHITECTURE} -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                        ERROR_QUIET)
    endif()
    if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
        message(WARNING "No Debian architecture found for ${CMAKE_LIBRARY_ARCHITECTURE} (dpkg-architecture): "
                        "a .deb of this build would be labelled with this machine's")
    endif()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
        ${CMAKE_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} ${CMAKE_SYSROOT}/lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()
# No font package: the window's font is built into it.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
if(TARGET vermada)
    include(${CMAKE_CURRENT_LIST_DIR}/LibraryPackage.cmake)
endif()
include(CPack)
