#pragma once
// The player's settings: vibration, sound effects and music, all on by
// default. Each setter writes the store at once, with no event. "Mute" in the
// sound and music names is historical: true means on.
#include "foundation/Singleton.h"
#include "foundation/SoundSettings.h"

class SetModel : public Singleton<SetModel>, public SoundSettings {
public:
    static constexpr const char* KEY_VIBRATE = "m_Vibrate";
    static constexpr const char* KEY_SOUND_MUTE = "m_SoundMute";
    static constexpr const char* KEY_MUSIC_MUTE = "m_MusicMute";

    SetModel();

    bool Vibrate() const { return m_vibrate; }
    bool SoundMute() const override { return m_SoundMute; }
    bool MusicMute() const override { return m_MusicMute; }
    void SetVibrate(bool value);
    void SetSoundMute(bool value) override;
    void SetMusicMute(bool value) override;

private:
    bool m_vibrate = true;
    bool m_SoundMute = true;
    bool m_MusicMute = true;
};
