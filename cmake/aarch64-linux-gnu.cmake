# Cross build for 64-bit Arm with Debian's cross compiler and the arm64
# libraries installed side by side (multiarch), tests run under qemu-user:
#   cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
# scripts/install-deps --arm64 installs what this needs.  Qt's moc, uic and
# rcc stay the host's (qt6-base-dev-tools is the same package for both).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# No -L: the multiarch loader in /lib and the libraries in
# /usr/lib/aarch64-linux-gnu belong together.  -L /usr/aarch64-linux-gnu
# would pair the cross toolchain's older loader with the multiarch C
# library, and a program hangs as it starts its first thread.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
