# Cross build for aarch64 with Debian's cross compiler and the arm64 multiarch
# libraries (scripts/install-arm64-deps installs both). Executables run through
# qemu-user: CMake's cross-compiling emulator starts the tests, the model baker
# and the executable the tests launch, so no binfmt handler is needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The arm64 loader and libc of the multiarch packages, where the host keeps
# them (/lib/ld-linux-aarch64.so.1): the cross toolchain's own copy under
# /usr/aarch64-linux-gnu is an older libc, and a program whose loader and libc
# differ hangs in its first pthread_create.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)

# Libraries and headers from the arm64 packages only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Bullet built without floating-point contraction by scripts/install-arm64-deps.
include(${CMAKE_CURRENT_LIST_DIR}/CacheFolder.cmake)
kestrova_cache_folder(_arm64_cache KESTROVA_ARM64_CACHE kestrova-arm64)
set(KESTROVA_BULLET_PREFIX "${_arm64_cache}/sysroot" CACHE PATH "Bullet built by scripts/install-arm64-deps")
