/*
 * Keeps one shared picture for each icon kind and gives it to every image that shows the icon.
 * Create takes its picture from Picture, which makes a deferred one on the first request for a
 * kind and returns the same pointer afterwards.
 */
#include "ui/theme/Icons.h"

#include <array>

#include "engine/ui/UIElement.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPicture.h"
#include "ui/theme/IconPainter.h"

std::shared_ptr<const engine::UIPicture> Icons::Picture(IconKind kind) {
    // One slot for each enumerator before Count, so Count has to stay last in the enum.
    static std::array<std::shared_ptr<const engine::UIPicture>, static_cast<std::size_t>(IconKind::Count)> cache;
    const auto index = static_cast<std::size_t>(kind);
    // Count itself falls out here, and a negative value turns into a huge index, so one comparison
    // covers both ends.
    if (index >= cache.size()) return nullptr;
    // Painted when first drawn: a headless run shows the icons' images without their pixels.
    if (!cache[index]) {
        // The closure holds its own copy of the kind, as it can run after this call has returned.
        cache[index] = engine::UIPicture::Deferred(IconPainter::RASTER, IconPainter::RASTER,
                                                   [kind] { return IconPainter::Paint(kind); });
    }
    return cache[index];
}

engine::UIImage* Icons::Create(engine::GameObject* parent, const std::string& name, IconKind kind, float size,
                               const engine::Vec4& colour) {
    engine::UIImage* image = engine::ui::CreateImage(parent, name, engine::Vec2(size), colour);
    image->SetPicture(Picture(kind));
    image->catchesPointer = false;
    return image;
}

const char* Icons::Name(IconKind kind) {
    switch (kind) {
        case IconKind::Diamond: return "Diamond";
        case IconKind::Card: return "Card";
        case IconKind::Lock: return "Lock";
        case IconKind::Gear: return "Gear";
        case IconKind::Missions: return "Missions";
        case IconKind::Pause: return "Pause";
        case IconKind::Play: return "Play";
        case IconKind::Restart: return "Restart";
        case IconKind::Home: return "Home";
        case IconKind::Sound: return "Sound";
        case IconKind::Music: return "Music";
        case IconKind::Vibration: return "Vibration";
        case IconKind::Video: return "Video";
        case IconKind::Speed: return "Speed";
        case IconKind::Handling: return "Handling";
        case IconKind::Armor: return "Armor";
        case IconKind::Close: return "Close";
        case IconKind::Star: return "Star";
        case IconKind::Check: return "Check";
        case IconKind::Count: break;
    }
    // An empty string, not null, for Count or a stray value.
    return "";
}
