/*
 * Turns eased progress into setter calls for counted integers, typed text and paths, and
 * interpolates rotations. The Make functions wrap each kind as a TweenValue, so the tween drives
 * it through Capture and Apply without knowing which it holds. Typed text rests on one pair of
 * scanners: TypedLength and TypedPrefix both step by TagEnd and CharEnd, so the total and the cut
 * agree on what counts as a character.
 */
#include "engine/tween/TweenValue.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/CatmullRomPath.h"

namespace engine {
namespace {

class CountValue final : public TweenValue {
public:
    CountValue(TweenGetter<int> getter, TweenSetter<int> setter, int end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}
    // Without a getter the count starts from 0.
    void Capture() override { m_start = m_getter ? m_getter() : 0; }
    void Apply(float e) override {
        if (e == 1.0f) {
            m_setter(m_end);
            return;
        }
        // Worked in double because the int difference could overflow and a float cannot hold every
        // int. From 10 to 13 at 0.5 the value is 11.5, and llround takes halves away from zero,
        // giving 12.
        const double value = m_start + (static_cast<double>(m_end) - m_start) * e;
        m_setter(static_cast<int>(std::llround(value)));
    }

private:
    TweenGetter<int> m_getter;
    TweenSetter<int> m_setter;
    int m_start = 0;
    int m_end;
};

class TextValue final : public TweenValue {
public:
    TextValue(TweenSetter<std::string> setter, std::string text, bool richText)
        : m_setter(std::move(setter)), m_text(std::move(text)), m_richText(richText),
          m_length(TypedLength(m_text, richText)) {
        m_shown.reserve(m_text.size());  // typing never allocates afterwards
    }
    void Apply(float e) override {
        // The clamp keeps overshooting curves within the text, and floor holds a character back
        // until its full share has passed: 10 characters at 0.37 show 3.
        const auto typed = static_cast<int>(std::floor(std::clamp(e, 0.0f, 1.0f) * static_cast<float>(m_length)));
        const int visible = e >= 1.0f ? m_length : std::min(typed, m_length);
        if (visible == m_visible) return;  // a text element re-lays out on every change
        m_visible = visible;
        TypedPrefix(m_text, visible, m_richText, m_shown);
        m_setter(m_shown);
    }

private:
    TweenSetter<std::string> m_setter;
    std::string m_text;
    bool m_richText;
    // Must stay declared after m_text: members initialise in declaration order, and the count
    // reads m_text once the parameter has been moved into it.
    int m_length;
    // Matches no real count, so the first Apply calls the setter even when no character shows yet.
    int m_visible = -1;
    std::string m_shown;
};

class PathValue final : public TweenValue {
public:
    PathValue(TweenSetter<Vec3> setter, std::vector<Vec3> points, int resolution)
        : m_setter(std::move(setter)), m_path(std::move(points), resolution) {}
    void Apply(float e) override { m_setter(m_path.PointAt(e)); }

private:
    TweenSetter<Vec3> m_setter;
    CatmullRomPath m_path;
};

// UTF-8 continuation bytes have 10 as their top two bits.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// End of the tag starting at `i` (one past '>'), or npos when text[i] starts none.
std::size_t TagEnd(const std::string& text, std::size_t i, bool richText) {
    if (!richText || text[i] != '<') return std::string::npos;
    const std::size_t close = text.find('>', i + 1);
    // A '<' that is never closed gives npos, so it is typed like an ordinary character.
    return close == std::string::npos ? close : close + 1;
}

// End of the character starting at `i` (a whole UTF-8 sequence).
std::size_t CharEnd(const std::string& text, std::size_t i) {
    // The first byte is passed unconditionally, so even a stray continuation byte moves the
    // callers' loops forward.
    ++i;
    while (i < text.size() && IsContinuationByte(text[i])) ++i;
    return i;
}

}  // namespace

template <>
Quat TweenInterpolate<Quat>(const Quat& a, const Quat& b, float e) {
    if (e == 0.0f) return a;
    // Returned as given, since slerp could yield the negated quaternion: the same rotation, but
    // not the same numbers.
    if (e == 1.0f) return b;
    return glm::normalize(glm::slerp(a, b, e));  // slerp negates one end when that turns less
}

// The setter must not be empty, here and in the two makers below, because Apply calls it
// unchecked.
std::unique_ptr<TweenValue> MakeCountValue(TweenGetter<int> getter, TweenSetter<int> setter, int end) {
    return std::make_unique<CountValue>(std::move(getter), std::move(setter), end);
}

std::unique_ptr<TweenValue> MakeTextValue(TweenSetter<std::string> setter, std::string text, bool richText) {
    return std::make_unique<TextValue>(std::move(setter), std::move(text), richText);
}

std::unique_ptr<TweenValue> MakePathValue(TweenSetter<Vec3> setter, std::vector<Vec3> points, int resolution) {
    return std::make_unique<PathValue>(std::move(setter), std::move(points), resolution);
}

int TypedLength(const std::string& text, bool richText) {
    int length = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t tag = TagEnd(text, i, richText);
        if (tag != std::string::npos) {
            i = tag;
            continue;
        }
        i = CharEnd(text, i);
        ++length;
    }
    return length;
}

void TypedPrefix(const std::string& text, int visible, bool richText, std::string& out) {
    out.clear();
    int typed = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t tag = TagEnd(text, i, richText);
        if (tag != std::string::npos) {
            out.append(text, i, tag - i);
            i = tag;
            continue;
        }
        const std::size_t end = CharEnd(text, i);
        // Past the cut, rich text is still walked to its end for the remaining tags: Hi inside a
        // pair of bold tags, cut at 1, gives H with both tags.
        if (typed < visible) {
            out.append(text, i, end - i);
            ++typed;
        } else if (!richText) {
            break;  // nothing after the cut is kept
        }
        i = end;
    }
}

}  // namespace engine
