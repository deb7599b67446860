#pragma once
// GLSL sources of the renderer (bodies only; the version line is prepended
// for desktop GL 3.3 or GLES 3.0) and a small compile-and-link helper.
#include <string>

namespace engine::shaders {

extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
extern const char* const DEPTH_VERTEX;
extern const char* const DEPTH_FRAGMENT;
extern const char* const BILLBOARD_VERTEX;
extern const char* const BILLBOARD_FRAGMENT;

// Builds a program; 0 with `error` set on failure. Needs a current context.
unsigned int BuildProgram(const char* vertexBody, const char* fragmentBody, std::string* error);

}  // namespace engine::shaders
