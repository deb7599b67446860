// The browser build's copy of stb's Ogg Vorbis decoder: the desktop links Debian's
// prebuilt library, which is x86 code.
#ifdef __EMSCRIPTEN__
#include <stb_vorbis.h>
#endif
