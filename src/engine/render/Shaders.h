#pragma once
// GLSL sources of the renderer (bodies only; the version line is prepended
// for desktop GL 3.3 or GLES 3.0) and the helpers that build programs.
#include <string>

namespace engine::shaders {

extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
extern const char* const DEPTH_VERTEX;
extern const char* const DEPTH_FRAGMENT;
extern const char* const BILLBOARD_VERTEX;
extern const char* const BILLBOARD_FRAGMENT;

// MESH_FRAGMENT's variants: unlit (no defines), lit, and lit with the sun's
// shadow map. Each holds only the code its draws run, so a software driver
// compiles small shaders for the blended (unlit) draws and the shadow
// sampling only at the quality that has a shadow map.
extern const char* const LIT_DEFINE;
extern const char* const LIT_SHADOW_MAP_DEFINES;

// The full source of a body: the version line, then `defines`, then the body.
std::string Source(const char* body, const char* defines = "");

// Builds a program through the shared program cache; 0 with `error` set on
// failure. Needs a current context.
unsigned int BuildProgram(const char* vertexBody, const char* fragmentBody, std::string* error,
                          const char* defines = "");

// Compiles and links full sources, asking the driver to keep the binary
// retrievable when `retrievable`; 0 with `error` set on failure.
unsigned int LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, bool retrievable,
                         std::string* error);

}  // namespace engine::shaders
