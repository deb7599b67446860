/*
 * Appends raw bytes in call order, so the same values reordered compare unequal.
 */
#include "engine/render/FrameSignature.h"

namespace engine {

void FrameSignature::AddBytes(const void* data, std::size_t size) {
    const auto* first = static_cast<const std::byte*>(data);
    m_bytes.insert(m_bytes.end(), first, first + size);
}

}  // namespace engine
