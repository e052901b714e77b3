# `make package-windows`: the installer (NSIS) and the zip, by CPack.  The
# programs and the licence go straight into the installation folder.
install(TARGETS vermada-calc RUNTIME DESTINATION .)
# What the package holds, for `make package-windows` to build and no more.
add_custom_target(windows_programs)
add_dependencies(windows_programs vermada-calc)
if(TARGET Vermada)
    install(TARGETS Vermada RUNTIME DESTINATION .)
    add_dependencies(windows_programs Vermada)
endif()
# The library in the zip, for programs of its users: vermada.dll beside
# the programs, its import library and the headers.  The installer has the
# programs alone (WindowsPackageConfig.cmake).
if(TARGET vermada)
    install(TARGETS vermada RUNTIME DESTINATION . COMPONENT library ARCHIVE DESTINATION lib COMPONENT development)
    install(FILES ${PROJECT_SOURCE_DIR}/include/vermada/vermada.h ${PROJECT_SOURCE_DIR}/include/vermada/vermada.hpp
            DESTINATION include/vermada COMPONENT development)
    add_dependencies(windows_programs vermada)
    set(CPACK_VERMADA_BUILD_DIR ${PROJECT_BINARY_DIR})
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/WindowsPackageConfig.cmake)
endif()
# Windows' own editors expect CR LF.
file(READ ${PROJECT_SOURCE_DIR}/COPYING licence)
string(REPLACE "\n" "\r\n" licence "${licence}")
file(WRITE ${PROJECT_BINARY_DIR}/COPYING.txt "${licence}")
install(FILES ${PROJECT_BINARY_DIR}/COPYING.txt DESTINATION .)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME vermada)
set(CPACK_PACKAGE_VENDOR ${VERMADA_VENDOR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "loan repayment calculator")
set(VERMADA_WINDOWS_PACKAGE vermada-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_FILE_NAME ${VERMADA_WINDOWS_PACKAGE})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Vermada)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/COPYING.txt)
set(CPACK_STRIP_FILES ON)
# Our own, small installer script (cmake/nsis/NSIS.template.in).
list(PREPEND CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
set(CPACK_NSIS_COMPRESSOR lzma)
set(CPACK_NSIS_MUI_ICON ${VERMADA_ICO})
set(CPACK_NSIS_MUI_UNIICON ${VERMADA_ICO})
set(CPACK_NSIS_DISPLAY_NAME "Vermada")
# The Start-menu shortcut goes to the window; the command line has none.
if(TARGET Vermada)
    set(CPACK_NSIS_VERMADA_WINDOW Vermada.exe)
    set(CPACK_NSIS_VERMADA_ICON Vermada.exe)
else()
    set(CPACK_NSIS_VERMADA_WINDOW "")
    set(CPACK_NSIS_VERMADA_ICON vermada-calc.exe)
endif()
set(CPACK_NSIS_VERMADA_SHORTCUT "Zorvan Loan Repayment Calculator")
set(CPACK_NSIS_VERMADA_COPYRIGHT ${VERMADA_COPYRIGHT})
include(CPack)
