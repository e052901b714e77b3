# Where the library goes, as libraries are found: the shared library (its
# own component, the runtime package), and for building against it the
# headers, the static library, the CMake package, vermada.pc and vermada(3).
if(WIN32)
    return() # the Windows zip takes the DLL: cmake/WindowsPackage.cmake
endif()
include(CMakePackageConfigHelpers)

set(cmake_dir ${VERMADA_LIBDIR}/cmake/Vermada)
install(TARGETS vermada vermada_static EXPORT VermadaTargets
        LIBRARY DESTINATION ${VERMADA_LIBDIR} COMPONENT library NAMELINK_COMPONENT development
        ARCHIVE DESTINATION ${VERMADA_LIBDIR} COMPONENT development)
install(FILES ${vermada_header_dir}/vermada/vermada.h ${vermada_header_dir}/vermada/vermada.hpp
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vermada COMPONENT development)
install(EXPORT VermadaTargets NAMESPACE Vermada:: DESTINATION ${cmake_dir} COMPONENT development)
configure_package_config_file(VermadaConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/VermadaConfig.cmake
                              INSTALL_DESTINATION ${cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/VermadaConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VermadaConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/VermadaConfigVersion.cmake
        DESTINATION ${cmake_dir} COMPONENT development)

# vermada.pc names the prefix it is installed in, which `cmake --install
# --prefix` may choose after the build.
configure_file(vermada.pc.in ${CMAKE_CURRENT_BINARY_DIR}/vermada.pc.in @ONLY)
install(CODE "
    file(READ \"${CMAKE_CURRENT_BINARY_DIR}/vermada.pc.in\" pc)
    string(REPLACE \"%PREFIX%\" \"\${CMAKE_INSTALL_PREFIX}\" pc \"\${pc}\")
    set(pc_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VERMADA_LIBDIR}/pkgconfig/vermada.pc\")
    message(STATUS \"Installing: \${pc_file}\")
    file(WRITE \"\${pc_file}\" \"\${pc}\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${pc_file}\")
" COMPONENT development)

# A stripped install (install --strip, the packages) keeps only what a
# program needs: no .comment or .note, as dh_strip leaves them; the static
# library keeps its symbols and loses its debugging sections.
if(CMAKE_STRIP)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VERMADA_LIBDIR}/$<TARGET_FILE_NAME:vermada>\"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT library)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug --remove-section=.comment --remove-section=.note
                                --enable-deterministic-archives
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VERMADA_LIBDIR}/$<TARGET_FILE_NAME:vermada_static>\"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT development)
endif()

# The manual page, compressed as Debian ships them (-n: reproducibly).
set(man_page ${CMAKE_CURRENT_BINARY_DIR}/vermada.3.gz)
add_custom_command(OUTPUT ${man_page}
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/data/man/vermada.3 > ${man_page}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/man/vermada.3 VERBATIM)
add_custom_target(vermada_man_page ALL DEPENDS ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT development)

install(FILES ${PROJECT_SOURCE_DIR}/data/libvermada/libvermada${PROJECT_VERSION_MAJOR}.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME libvermada${PROJECT_VERSION_MAJOR}
        COMPONENT library)

# Each package has its copyright and changelog.
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/data/changelog > ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog VERBATIM)
add_custom_target(vermada_library_changelog ALL DEPENDS ${changelog})
set(VERMADA_LIBRARY_CHANGELOG ${changelog} PARENT_SCOPE)
foreach(package IN ITEMS library:libvermada${PROJECT_VERSION_MAJOR} development:libvermada-dev)
    string(REPLACE ":" ";" package ${package})
    list(GET package 0 component)
    list(GET package 1 name)
    install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${changelog}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${name} COMPONENT ${component})
endforeach()
