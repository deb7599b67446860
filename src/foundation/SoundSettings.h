#pragma once
// The two stored sound switches as the sound manager sees them: sound effects
// and music. The player's settings model implements it; the executable hands
// it to SoundManager::SetSettings at start-up, so the foundation needs nothing
// from the saved-state layer. As in the saved keys, "Mute" is historical:
// true means on. A setter stores the value at once.
class SoundSettings {
public:
    virtual ~SoundSettings() = default;

    virtual bool SoundMute() const = 0;
    virtual void SetSoundMute(bool value) = 0;
    virtual bool MusicMute() const = 0;
    virtual void SetMusicMute(bool value) = 0;
};
