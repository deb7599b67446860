# Third-party libraries, all from Debian packages (scripts/install-deps).
# The browser build has its own list under the same target names.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenAL REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
if(KESTROVA_BULLET_PREFIX)
  # Bullet built from source without floating-point contraction (the aarch64
  # cross build: cmake/Aarch64Toolchain.cmake), under pkg-config's target name.
  if(NOT EXISTS "${KESTROVA_BULLET_PREFIX}/lib/libbullet.a")
    message(FATAL_ERROR "libbullet.a is not in ${KESTROVA_BULLET_PREFIX}/lib: run scripts/install-arm64-deps")
  endif()
  add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
  set_target_properties(PkgConfig::BULLET PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${KESTROVA_BULLET_PREFIX}/include/bullet"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${KESTROVA_BULLET_PREFIX}/include/bullet"
    INTERFACE_LINK_LIBRARIES "${KESTROVA_BULLET_PREFIX}/lib/libbullet.a")
else()
  # Debian's BulletConfig.cmake is broken; pkg-config is not.
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
endif()
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Screenshots are compressed with zlib, faster than stb's own compressor.
find_package(ZLIB REQUIRED)

find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(kestrova_tweeny INTERFACE)
target_include_directories(kestrova_tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

if(KESTROVA_TESTS)
  find_package(GTest CONFIG REQUIRED)
  # Loopback HTTP server for the services' tests.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(KESTROVA_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
