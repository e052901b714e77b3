# Test programs cross-built for WebAssembly run under node, the toolchain's
# emulator.  Each is one .js with its .wasm inside (Emscripten 3.1.6 would
# fetch a separate one, which node 18 and later does not allow for files),
# sees the build machine's files as they are, and ends with main's status.
add_link_options(-sSINGLE_FILE=1 -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
# Function names for a crash's stack, but no DWARF: with it every test's
# node would read twenty megabytes of base64 first.
add_link_options(-g2)
# No threads in this build: GoogleTest without them, and without death tests.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
include(googletest/from_source.cmake)
