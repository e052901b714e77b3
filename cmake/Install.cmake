# Where the program, its desktop entry, icons and manual pages go.
include(GNUInstallDirs)

set(VERMADA_APP_ID org.vermada.Vermada)
set(data ${PROJECT_SOURCE_DIR}/data)

set(programs vermada-calc)
set(man_pages vermada-calc.1)
if(VERMADA_GUI)
    list(APPEND programs Vermada)
    install(FILES ${data}/${VERMADA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${data}/${VERMADA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${data}/icons/${VERMADA_APP_ID}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
    install(FILES ${data}/icons/${VERMADA_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    list(APPEND man_pages Vermada.1)
endif()
install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (install --strip, the package) drops the compiler's
# .comment and .note sections as well, as dh_strip does.
if(CMAKE_STRIP)
    foreach(program IN LISTS programs)
        install(CODE "if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endif()")
    endforeach()
endif()

# Debian ships manual pages and changelogs compressed, reproducibly (-n).
set(compressed)
foreach(source IN ITEMS ${man_pages} changelog)
    if(source STREQUAL "changelog")
        set(input ${data}/changelog)
    else()
        set(input ${data}/man/${source})
    endif()
    set(output ${CMAKE_CURRENT_BINARY_DIR}/compressed/${source}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/compressed
        COMMAND gzip -9nc ${input} > ${output}
        DEPENDS ${input} VERBATIM)
    list(APPEND compressed ${output})
    if(NOT source STREQUAL "changelog")
        install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})

set(docdir ${CMAKE_INSTALL_DATADIR}/doc/vermada)
# Lintian's verdicts that do not hold here, each with its reason.
install(FILES ${data}/vermada.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vermada)
install(FILES ${data}/copyright ${CMAKE_CURRENT_BINARY_DIR}/compressed/changelog.gz DESTINATION ${docdir})
