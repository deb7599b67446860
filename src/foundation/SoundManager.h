#pragma once
// Plays the game's music and one-shot effects by name, and holds the two
// switches every other sound obeys: Sound (effects, cars' own sounds) and
// Music. Clips come from "Audio/" + name through ResManager. A scene-object
// singleton kept across scene loads, so music plays on through loading.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "foundation/SingletonMono.h"
#include "foundation/SoundSettings.h"

class SoundManager : public SingletonMono<SoundManager> {
public:
    static constexpr const char* MISSING_SUFFIX = "路径存在错误";  // logged after a missing clip's path

    // The stored switches, handed over at start-up before the first manager
    // is created; each manager reads them at creation and writes Sound and
    // Music back. Without them both switches start on and nothing is stored.
    // `settings` must outlive every manager (the settings model lives for the process).
    static void SetSettings(SoundSettings* settings) { s_settings = settings; }

    void OnCreate() override;

    void PlayAudio(const std::string& name);
    // Loads the effect `name` ahead of its first play (while a race is set
    // up), so that playing it later reads no file. Nothing while sound is off.
    void Preload(const std::string& name);
    void PlayAudio(const std::string& name, const engine::Vec3& pos);
    void PlayLoopAuido(const std::string& name);
    void StopLoopAudio();
    void StopAllAudio();
    void PlayBGM(const std::string& name);
    void PlayBGM();
    void StopBGM();
    void PlayAudiByPool(const std::shared_ptr<const engine::AudioClip>& ac);
    // The first idle pool channel, or a new "Sound_" child when all are busy.
    engine::AudioSource* GetAudioSource();

    bool Sound() const { return m_sound; }
    void SetSound(bool value);
    bool Music() const { return m_music; }
    void SetMusic(bool value);
    float BGMVolume() const;
    void SetBGMVolume(float volume);

    const std::string& CurrentBGM() const { return m_currentBMG; }
    std::size_t PoolSize() const { return m_soundAudioSourcePool.size(); }
    engine::AudioSource* MusicChannel() const { return m_musicAudioCSource; }

    const std::string ResDir = "Audio/";

private:
    static inline SoundSettings* s_settings = nullptr;

    std::shared_ptr<const engine::AudioClip> LoadClip(const std::string& name) const;

    std::vector<engine::Ref<engine::AudioSource>> m_soundAudioSourcePool;
    bool m_music = true;
    bool m_sound = true;
    engine::AudioSource* m_musicAudioCSource = nullptr;
    engine::AudioSource* m_effectAudioSource = nullptr;
    std::string m_currentBMG;
};
