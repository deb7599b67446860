// In the browser the GL functions are WebGL 2 itself, with the GLES 3.0 API:
// no loader is needed, and the context is never desktop GL.
#pragma once
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
