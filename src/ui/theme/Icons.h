#pragma once
// The game's icons as UI images. Each icon is painted once, when it is first
// drawn (IconPainter), and shared by every image that shows it.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "ui/theme/IconKind.h"
#include "ui/theme/Palette.h"

namespace engine {
class GameObject;
class UIImage;
struct UIPicture;
}  // namespace engine

class Icons {
public:
    static std::shared_ptr<const engine::UIPicture> Picture(IconKind kind);
    // A `size` square image of the icon that lets the pointer through.
    // Monochrome icons take `colour`; the diamond and the card keep their own
    // colours (leave `colour` white).
    static engine::UIImage* Create(engine::GameObject* parent, const std::string& name, IconKind kind, float size,
                                   const engine::Vec4& colour = Palette::TEXT);
    // "Diamond", "Card", ... (what the theme scene labels them).
    static const char* Name(IconKind kind);
};
