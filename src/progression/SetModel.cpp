/*
 * Loads the settings from the key-value store into members once, at construction, and afterwards
 * keeps both in step: a setter changes the member and then writes the store, while the getters
 * read memory only. The enum settings travel as text, and Name gives that text in both directions,
 * since Parse compares the stored string with Name of each candidate. A new enumerator therefore
 * needs its own Name text and an entry in its value list below, or it will not survive a restart.
 */
#include "progression/SetModel.h"

#include "engine/store/KeyValueStore.h"
#include "progression/StoredBool.h"
#include "progression/StoredValue.h"

namespace {

// The first entry doubles as the fallback, so the order of the lists matters. A stored "ultra"
// matches no quality and yields Auto; the store keeps "ultra" until SetQuality writes over it.
template <class E, std::size_t N>
E Parse(const std::string& text, const E (&values)[N]) {
    for (E v : values) {
        if (SetModel::Name(v) == text) return v;
    }
    return values[0];
}

constexpr SetModel::OvertakeControl OVERTAKE_VALUES[] = {SetModel::OvertakeControl::Hold,
                                                         SetModel::OvertakeControl::Toggle};
constexpr SetModel::GraphicsQuality QUALITY_VALUES[] = {SetModel::GraphicsQuality::Auto, SetModel::GraphicsQuality::Low,
                                                        SetModel::GraphicsQuality::Medium, SetModel::GraphicsQuality::High};
constexpr SetModel::SpeedReadout SPEED_VALUES[] = {SetModel::SpeedReadout::Off, SetModel::SpeedReadout::Kmh,
                                                   SetModel::SpeedReadout::Mph};

}  // namespace

// Reading can also write: a damaged bool, or a value of the wrong kind, is replaced in the store
// by its default. The enum defaults are taken from entry 0 of each list, so an absent key and an
// unknown text end at the same value.
SetModel::SetModel() {
    m_MusicMute = StoredBool::Get(KEY_MUSIC_MUTE, true);
    m_SoundMute = StoredBool::Get(KEY_SOUND_MUTE, true);
    m_vibrate = StoredBool::Get(KEY_VIBRATE, true);
    m_overtake = Parse(StoredValue::GetString(KEY_OVERTAKE_CONTROL, Name(OVERTAKE_VALUES[0])), OVERTAKE_VALUES);
    m_quality = Parse(StoredValue::GetString(KEY_GRAPHICS_QUALITY, Name(QUALITY_VALUES[0])), QUALITY_VALUES);
    m_speedShown = Parse(StoredValue::GetString(KEY_SPEED_READOUT, Name(SPEED_VALUES[0])), SPEED_VALUES);
}

std::string_view SetModel::Name(OvertakeControl value) { return value == OvertakeControl::Toggle ? "toggle" : "hold"; }

std::string_view SetModel::Name(GraphicsQuality value) {
    switch (value) {
        case GraphicsQuality::Low: return "low";
        case GraphicsQuality::Medium: return "medium";
        case GraphicsQuality::High: return "high";
        // Without a default label, a compiler can warn when a new enumerator has no case here.
        case GraphicsQuality::Auto: break;
    }
    return "auto";
}

std::string_view SetModel::Name(SpeedReadout value) {
    switch (value) {
        case SpeedReadout::Kmh: return "kmh";
        case SpeedReadout::Mph: return "mph";
        case SpeedReadout::Off: break;
    }
    return "off";
}

void SetModel::SetSpeedShown(SpeedReadout value) {
    m_speedShown = value;
    engine::KeyValueStore::Current().SetString(KEY_SPEED_READOUT, Name(value));
}

void SetModel::SetOvertake(OvertakeControl value) {
    m_overtake = value;
    engine::KeyValueStore::Current().SetString(KEY_OVERTAKE_CONTROL, Name(value));
}

void SetModel::SetQuality(GraphicsQuality value) {
    m_quality = value;
    engine::KeyValueStore::Current().SetString(KEY_GRAPHICS_QUALITY, Name(value));
}

void SetModel::SetVibrate(bool value) {
    m_vibrate = value;
    StoredBool::Set(KEY_VIBRATE, value);
}

void SetModel::SetSoundMute(bool value) {
    m_SoundMute = value;
    StoredBool::Set(KEY_SOUND_MUTE, value);
}

void SetModel::SetMusicMute(bool value) {
    m_MusicMute = value;
    StoredBool::Set(KEY_MUSIC_MUTE, value);
}
