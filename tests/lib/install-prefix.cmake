# A fresh prefix with the library's three components installed into it from
# the build tree, as `make install-lib` installs them.
#   cmake -DBUILD=... -DPREFIX=... [-DCONFIG=...] -P install-prefix.cmake
file(REMOVE_RECURSE ${PREFIX})
foreach(component IN ITEMS library development python)
    set(config)
    if(CONFIG)
        set(config --config ${CONFIG})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} --component ${component} ${config}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
message(STATUS "installed into ${PREFIX}")
