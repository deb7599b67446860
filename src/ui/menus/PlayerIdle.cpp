/*
 * Counts the seconds since the player last did something, by comparing each frame's input with the
 * pointer position kept from the frame before.
 */
#include "ui/menus/PlayerIdle.h"

#include "engine/core/Time.h"
#include "engine/input/InputModule.h"

using namespace engine;

namespace {

bool PlayerActed(const Input& input, Vec2 lastPointer) {
    if (input.PointerHeld() || input.PointerWentDown() || input.PointerWentUp()) return true;
    if (input.PointerPosition() != lastPointer) return true;
    for (Key key : {Key::Escape, Key::Space, Key::Enter, Key::Left, Key::Right, Key::Up, Key::Down}) {
        if (input.KeyWentDown(key)) return true;
    }
    return false;
}

}  // namespace

bool PlayerIdle::Update() {
    const Input& input = InputModule::Current();
    if (PlayerActed(input, m_pointer)) m_seconds = 0.0f;
    else m_seconds += Time::UnscaledDeltaTime();
    // Stored after the comparison; updating it earlier would hide every pointer move from
    // PlayerActed.
    m_pointer = input.PointerPosition();
    return m_seconds >= SETTLE_AFTER;
}
