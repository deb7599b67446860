// The browser build's copy of stb's font rasteriser: the desktop links Debian's
// prebuilt library, which is x86 code.
#ifdef __EMSCRIPTEN__
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#endif
