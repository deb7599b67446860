#pragma once
// Draws a UI draw list into the current GL context's default framebuffer,
// over what is there: one draw call per batch, alpha blended, no depth.
// Keeps the glyph atlas and the pictures it has seen as textures, uploading
// the atlas again when it has changed and freeing pictures no longer shown.
// GL stays inside the .cpp file.
#include <memory>
#include <string>

#include "engine/ui/UIMesh.h"

namespace engine {

class UIRenderer {
public:
    UIRenderer();
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Builds the shader and buffers in the current context; false with `error` set when it cannot.
    bool Init(std::string* error);
    UIDrawStats Draw(const UIDrawList& list, int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
