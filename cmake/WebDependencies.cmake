# The browser build's libraries, under the same target names as the desktop's
# (cmake/Dependencies.cmake), so the modules link them unchanged.
#   SDL2, Bullet, SQLite: built with Emscripten by scripts/install-web-deps
#     into KESTROVA_WEB_SYSROOT
#   OpenAL: Emscripten's own (on Web Audio)
#   GLM, nlohmann/json, tweeny, stb: Debian's headers, each through a folder
#     of its own (never all of /usr/include, whose glibc headers would win)
#   libcurl, epoxy, threads: nothing to link in the browser
include(${CMAKE_CURRENT_LIST_DIR}/CacheFolder.cmake)
kestrova_cache_folder(_web_cache KESTROVA_WEB_CACHE kestrova-web)
set(KESTROVA_WEB_SYSROOT "${_web_cache}/sysroot" CACHE PATH "libraries built by scripts/install-web-deps")
foreach(lib c++-except c++abi-except unwind-except)
  if(NOT EXISTS "${EMSCRIPTEN_SYSROOT}/lib/wasm32-emscripten/lib${lib}.a")
    message(FATAL_ERROR "lib${lib}.a (wasm exceptions) is not in Emscripten's cache ${EMSCRIPTEN_SYSROOT}: "
                        "run scripts/install-web-deps, and build through make web (it sets EM_CACHE)")
  endif()
endforeach()
foreach(lib SDL2 bullet sqlite3)
  if(NOT EXISTS "${KESTROVA_WEB_SYSROOT}/lib/lib${lib}.a")
    message(FATAL_ERROR "lib${lib}.a is not in ${KESTROVA_WEB_SYSROOT}/lib: run scripts/install-web-deps")
  endif()
endforeach()

# Header folders that hold one library each.
set(_shim "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${_shim}")
foreach(dir glm nlohmann tweeny)
  if(NOT EXISTS "${_shim}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${_shim}/${dir}" SYMBOLIC)
  endif()
endforeach()

function(kestrova_web_target name)
  cmake_parse_arguments(T "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(T_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${T_INCLUDES}"
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${T_INCLUDES}")
  endif()
  if(T_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${T_LIBS}")
  endif()
  if(T_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_OPTIONS "${T_OPTIONS}")
  endif()
endfunction()

set(_sys "${KESTROVA_WEB_SYSROOT}")
kestrova_web_target(Threads::Threads)
kestrova_web_target(glm::glm INCLUDES "${_shim}")
kestrova_web_target(nlohmann_json::nlohmann_json INCLUDES "${_shim}")
kestrova_web_target(kestrova_tweeny INCLUDES "${_shim}")
kestrova_web_target(SQLite::SQLite3 INCLUDES "${_sys}/include" LIBS "${_sys}/lib/libsqlite3.a")
kestrova_web_target(SDL2::SDL2 INCLUDES "${_sys}/include/SDL2" LIBS "${_sys}/lib/libSDL2.a")
kestrova_web_target(PkgConfig::BULLET INCLUDES "${_sys}/include/bullet" LIBS "${_sys}/lib/libbullet.a")
kestrova_web_target(OpenAL::OpenAL INCLUDES "${EMSCRIPTEN_SYSROOT}/include/AL" LIBS "-lopenal")
kestrova_web_target(CURL::libcurl)
kestrova_web_target(PkgConfig::EPOXY)
# stb's implementations are compiled from our own source (StbImageWeb.cpp); its
# failure reason is a plain static, as the wasm holds no thread-local storage
# (see BlockPool.h).
kestrova_web_target(PkgConfig::STB INCLUDES "/usr/include/stb" OPTIONS "-DSTBI_NO_THREAD_LOCALS")
# The browser writes no screenshots: stb's own compressor serves it.
kestrova_web_target(ZLIB::ZLIB)

# Stand-ins for what the browser's toolchain lacks (<coroutine>, floating-point
# <charconv>, std::bit_cast) or does not need (the GL loader: WebGL 2 is
# GLES 3.0), ahead of the system's headers.
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/src/engine/web/include")
# Exceptions are off by default in Emscripten; our code uses them. Wasm
# exceptions unwind inside the engine; Emscripten's JavaScript ones route
# every call that may throw through a JavaScript trampoline, a third slower
# per vehicle-step. They link the "-except" system libraries, which
# scripts/install-web-deps provides when Emscripten's cache lacks them. Coroutines'
# symmetric transfer needs wasm tail calls (it asks for them: musttail), but
# no other call may become one: clang 14 frees the caller's stack frame before
# a tail call whose struct argument (a Vec4 by value) was copied into it, and
# the callee then reads its own locals as the argument (the interface's
# labels and icons were tinted by a vector's pointers, so they drew black).
# clang 14 flags the coroutine types' old home even through the stand-in.
add_compile_options(-fwasm-exceptions -mtail-call -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -mtail-call)
# Copies and clears of a size known only when they run are memory.copy and
# memory.fill (the engine's own, where the C library's are loops in wasm), and
# loops over vectors and matrices may use 128-bit vectors: per vehicle-step,
# the wasm code runs 5% fewer instructions under Node. Both need no browser
# that tail calls do not already need; neither changes a float result (no
# fused or reordered arithmetic). Bullet is built with the same flags
# (scripts/install-web-deps).
add_compile_options(-mbulk-memory -msimd128)
add_link_options(-mbulk-memory -msimd128)
# Our code is compiled to bitcode and optimised as one at the link, so that
# small functions inline across files (a component's setter into the physics
# world's): 6% fewer instructions per vehicle-step in the wasm code. Only the
# compile takes -flto: linked with it, Emscripten would take its C library as
# bitcode too, whose float maths the engine's own (PortableMaths) replace.
add_compile_options(-flto)
