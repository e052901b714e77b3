# The page, included after the engine's targets: build-web/index.html with
# its modules and style beside vermada-engine-worker.js and the .wasm, and
# build-web/vermada.html, everything in one file; node runs the engine to
# draw their window.
set(page_dir ${CMAKE_CURRENT_SOURCE_DIR}/page)
file(GLOB page_sources CONFIGURE_DEPENDS ${page_dir}/*.html ${page_dir}/*.css ${page_dir}/*.js)
set(page_outputs ${PROJECT_BINARY_DIR}/vermada.html ${PROJECT_BINARY_DIR}/vermada-engine-worker.js)
foreach(source IN LISTS page_sources)
    get_filename_component(name ${source} NAME)
    list(APPEND page_outputs ${PROJECT_BINARY_DIR}/${name})
endforeach()
# The served form's app manifest, its icons and its service worker.
set(installable_sources ${CMAKE_CURRENT_SOURCE_DIR}/installable_page.mjs ${CMAKE_CURRENT_SOURCE_DIR}/service_worker.js
    ${PROJECT_SOURCE_DIR}/data/icons/org.vermada.Vermada.svg
    ${PROJECT_SOURCE_DIR}/data/icons/org.vermada.Vermada-192.png ${PROJECT_SOURCE_DIR}/data/icons/org.vermada.Vermada-512.png)
foreach(name IN ITEMS vermada.webmanifest vermada-192.png vermada-512.png service_worker.js)
    list(APPEND page_outputs ${PROJECT_BINARY_DIR}/${name})
endforeach()
add_custom_command(
    OUTPUT ${page_outputs}
    COMMAND ${VERMADA_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/assemble_page.mjs ${page_dir} ${PROJECT_BINARY_DIR}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assemble_page.mjs ${page_sources} ${installable_sources} vermada-engine vermada-engine-single
    COMMENT "The page: index.html and vermada.html"
    VERBATIM)
add_custom_target(vermada-page ALL DEPENDS ${page_outputs})
