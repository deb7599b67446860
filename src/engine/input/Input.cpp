/*
 * Keeps held state as bit masks and derives the edges from changes in them. BeginFrame() must run
 * before the frame's events are written, or it would wipe their edges. Both edges can be set in
 * one frame, when something goes down and up between two samples.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

bool Input::KeyHeld(Key key) const { return (m_keysHeld & Bit(key)) != 0; }
bool Input::KeyWentDown(Key key) const { return (m_keysDown & Bit(key)) != 0; }
bool Input::KeyWentUp(Key key) const { return (m_keysUp & Bit(key)) != 0; }

void Input::BeginFrame() {
    m_pointerWentDown = false;
    m_pointerWentUp = false;
    m_keysDown = 0;
    m_keysUp = 0;
    m_focusLost = false;
    m_focusGained = false;
}

void Input::Press(PointerHolder holder) {
    const auto bit = static_cast<std::uint8_t>(holder);
    if (m_holders == 0) m_pointerWentDown = true;
    m_holders |= bit;
}

void Input::Release(PointerHolder holder) {
    const auto bit = static_cast<std::uint8_t>(holder);
    // A release without a matching press is ignored. After ReleaseAll(), the late mouse-up
    // therefore raises no second up edge.
    if ((m_holders & bit) == 0) return;
    m_holders &= static_cast<std::uint8_t>(~bit);
    if (m_holders == 0) m_pointerWentUp = true;
}

void Input::SetKey(Key key, bool held) {
    const std::uint16_t bit = Bit(key);
    const bool was = (m_keysHeld & bit) != 0;
    if (held == was) return;  // key repeat
    if (held) {
        m_keysHeld |= bit;
        m_keysDown |= bit;
    } else {
        m_keysHeld &= static_cast<std::uint16_t>(~bit);
        m_keysUp |= bit;
    }
}

void Input::TouchDown(std::int64_t id, Vec2 position) {
    // An id that is already down is lifted first, so the list holds one entry per id.
    TouchUp(id);
    m_touches.push_back({id, position});
    m_pointerPosition = position;
    Press(PointerHolder::Touch);
}

void Input::TouchMoved(std::int64_t id, Vec2 position) {
    for (Touch& t : m_touches) {
        if (t.id == id) t.position = position;
    }
    // Only the oldest touch still down drags the pointer, though a new touch places it once in
    // TouchDown().
    if (!m_touches.empty() && m_touches.front().id == id) m_pointerPosition = position;
}

void Input::TouchUp(std::int64_t id) {
    const auto removed = std::erase_if(m_touches, [id](const Touch& t) { return t.id == id; });
    if (removed > 0 && m_touches.empty()) Release(PointerHolder::Touch);
}

void Input::SetFocus(bool focused) {
    if (focused == m_hasFocus) return;
    m_hasFocus = focused;
    if (focused) {
        m_focusGained = true;
    } else {
        m_focusLost = true;
        ReleaseAll();
    }
}

void Input::ReleaseAll() {
    if (m_holders != 0) m_pointerWentUp = true;
    m_holders = 0;
    m_touches.clear();
    // Held keys get their up edge here, before the mask that names them is cleared.
    m_keysUp |= m_keysHeld;
    m_keysHeld = 0;
}

}  // namespace engine
