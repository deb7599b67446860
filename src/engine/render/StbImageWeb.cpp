// The browser build's copy of stb's image and PNG writer: the desktop links Debian's
// prebuilt library, which is x86 code.
// The page loads PNG pictures only: the other decoders would cost the
// download some 60 KB of code.
#ifdef __EMSCRIPTEN__
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#endif
