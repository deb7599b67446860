#pragma once
// The player's settings: vibration, sound effects and music, all on by
// default. Each setter writes the store at once, with no event. "Mute" in the
// sound and music names is historical: true means on.
//
// Two more under keys of their own, which older profiles simply lack: the
// overtake control ("hold", the default: hold to stay in the oncoming lane;
// "toggle": a tap swings out, the next tap brings the car back) and the
// graphics quality ("auto", the default, "low", "medium", "high"). An
// unknown stored text reads as the default. The same for the race's speed
// read-out ("off", the default, "kmh", "mph").
#include <string>
#include <string_view>

#include "foundation/Singleton.h"
#include "foundation/SoundSettings.h"

class SetModel : public Singleton<SetModel>, public SoundSettings {
public:
    static constexpr const char* KEY_VIBRATE = "m_Vibrate";
    static constexpr const char* KEY_SOUND_MUTE = "m_SoundMute";
    static constexpr const char* KEY_MUSIC_MUTE = "m_MusicMute";

    static constexpr const char* KEY_OVERTAKE_CONTROL = "m_OvertakeControl";
    static constexpr const char* KEY_GRAPHICS_QUALITY = "m_GraphicsQuality";
    static constexpr const char* KEY_SPEED_READOUT = "m_SpeedReadout";

    enum class OvertakeControl { Hold, Toggle };
    enum class GraphicsQuality { Auto, Low, Medium, High };
    enum class SpeedReadout { Off, Kmh, Mph };

    SetModel();

    bool Vibrate() const { return m_vibrate; }
    bool SoundMute() const override { return m_SoundMute; }
    bool MusicMute() const override { return m_MusicMute; }
    void SetVibrate(bool value);
    void SetSoundMute(bool value) override;
    void SetMusicMute(bool value) override;

    OvertakeControl Overtake() const { return m_overtake; }
    void SetOvertake(OvertakeControl value);
    GraphicsQuality Quality() const { return m_quality; }
    void SetQuality(GraphicsQuality value);
    SpeedReadout SpeedShown() const { return m_speedShown; }
    void SetSpeedShown(SpeedReadout value);
    // The stored texts: "hold", "toggle"; "auto", "low", "medium", "high"; "off", "kmh", "mph".
    static std::string_view Name(OvertakeControl value);
    static std::string_view Name(GraphicsQuality value);
    static std::string_view Name(SpeedReadout value);

private:
    bool m_vibrate = true;
    bool m_SoundMute = true;
    bool m_MusicMute = true;
    OvertakeControl m_overtake = OvertakeControl::Hold;
    GraphicsQuality m_quality = GraphicsQuality::Auto;
    SpeedReadout m_speedShown = SpeedReadout::Off;
};
