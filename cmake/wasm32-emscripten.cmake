# WebAssembly with Debian's Emscripten, its tests run under node:
#   cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake
# scripts/install-deps --web installs what this needs.  Not through
# emcmake: it hands node a threads flag that node 20 no longer takes.
set(VERMADA_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Emscripten's own folder")
find_program(VERMADA_NODE NAMES node nodejs REQUIRED)
# The emulator, and the tools em++ runs on node, find Debian's JavaScript
# packages (acorn) only on this path when node is not Debian's own.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${VERMADA_NODE})
include(${VERMADA_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
