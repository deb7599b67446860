# No floating-point contraction anywhere in our code: a fused multiply-add
# rounds once where separate ones round twice, and compilers fuse by default
# where the processor has the instruction (aarch64; not amd64 nor wasm), so the
# same race would write other events on a phone. Bullet is built the same way
# where it is built from source (scripts/install-arm64-deps).
add_compile_options(-ffp-contract=off)

# Warnings are errors on our own code only; third-party headers come in as
# -isystem through their imported targets.
# -Wrestrict is off: g++ 12 reports false overlaps inside std::string's
# operator+ at -O2 (a known compiler bug), which would fail ordinary code.
# -Wno-psabi: g++ on aarch64 notes that passing a pair of vectors changed ABI
# in GCC 10.1; every object here is built by one compiler.
# The fuzz build (clang) leaves warnings to the ordinary build: its flags differ.
# clang in the browser build warns on typeid of a polymorphic lvalue, which
# we use on purpose to read a component's dynamic type.
function(kestrova_warnings target)
  if(KESTROVA_FUZZ)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  elseif(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-potentially-evaluated-expression)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-restrict -Wno-psabi)
  endif()
endfunction()

# kestrova_module(NAME DIR dir DEPS ...): a static library of every .cpp in
# DIR (recursively); an interface library while DIR has no sources yet.
#
# KESTROVA_STUB_MODULES (a list such as "engine_physics;engine_render") builds
# the named modules as empty interface libraries: for working on one part of
# the tree while another is half written. Never set in CI.
set(KESTROVA_STUB_MODULES "" CACHE STRING "engine modules to build as empty stubs")
function(kestrova_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(name IN_LIST KESTROVA_STUB_MODULES)
    set(sources "")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    kestrova_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()
