// The browser build's copy of stb's image and PNG writer: the desktop links Debian's
// prebuilt library, which is x86 code.
#ifdef __EMSCRIPTEN__
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#endif
