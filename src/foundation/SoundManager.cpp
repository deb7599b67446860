/*
 * Routes named clips to one looping music source, one source for looped effects, or a pool of
 * child sources for overlapping one-shots; positioned sounds bypass all three. OnCreate must run
 * first, since it makes the two fixed sources that later calls use without a check. Requests to
 * start a named sound test their switch, then fetch the clip through LoadClip and log an error if
 * there is none. The wanted track's name is kept apart from the music source's clip, which lets
 * music resume after being switched off.
 */
#include "foundation/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "foundation/ResManager.h"

using engine::AudioClip;
using engine::AudioSource;

void SoundManager::OnCreate() {
    if (s_settings) {
        m_sound = s_settings->SoundMute();
        m_music = s_settings->MusicMute();
    }
    m_soundAudioSourcePool.clear();
    m_musicAudioCSource = Object().AddComponent<AudioSource>();
    m_musicAudioCSource->SetPlayOnCreate(false);
    m_musicAudioCSource->SetLoop(true);
    m_musicAudioCSource->SetVolume(0.75f);
    m_effectAudioSource = Object().AddComponent<AudioSource>();
    m_effectAudioSource->SetPlayOnCreate(false);
    m_effectAudioSource->SetLoop(false);
    m_effectAudioSource->SetVolume(1.0f);
}

std::shared_ptr<const AudioClip> SoundManager::LoadClip(const std::string& name) const {
    return ResManager::Instance().LoadResource<AudioClip>(ResDir + name);
}

void SoundManager::PlayAudio(const std::string& name) {
    if (!m_sound) return;
    if (auto clip = LoadClip(name)) {
        PlayAudiByPool(clip);
    } else {
        engine::Log::Error(ResDir + name + MISSING_SUFFIX);
    }
}

void SoundManager::Preload(const std::string& name) {
    // The result is dropped on purpose: the load leaves the clip in ResManager's cache, where a
    // later PlayAudio finds it unless it has been evicted meanwhile.
    if (m_sound) LoadClip(name);  // a missing clip is reported when it is played
}

void SoundManager::PlayAudio(const std::string& name, const engine::Vec3& pos) {
    if (!m_sound) return;
    if (auto clip = LoadClip(name)) {
        AudioSource::PlayClipAtPoint(clip, pos);
    } else {
        engine::Log::Error(MISSING_SUFFIX);
    }
}

void SoundManager::PlayLoopAuido(const std::string& name) {
    if (!m_sound) return;
    auto clip = LoadClip(name);
    if (!clip) {
        engine::Log::Error(MISSING_SUFFIX);
        return;
    }
    // Looped effects share this single source, so starting a second one replaces the first.
    m_effectAudioSource->SetLoop(true);
    m_effectAudioSource->SetClip(clip);
    m_effectAudioSource->Play();
}

void SoundManager::StopLoopAudio() {
    m_effectAudioSource->SetLoop(false);
    m_effectAudioSource->Stop();
}

void SoundManager::StopAllAudio() {
    if (!m_sound) return;
    // Only pooled one-shots are stopped here; music, the looped effect and positioned sounds carry
    // on.
    for (auto& channel : m_soundAudioSourcePool) {
        if (channel) channel->Stop();
    }
}

void SoundManager::PlayBGM(const std::string& name) {
    // Recorded before the switch is tested, so a track requested while music is off is the one
    // SetMusic(true) starts.
    m_currentBMG = name;
    if (!m_music) return;
    auto clip = LoadClip(name);
    const auto& playing = m_musicAudioCSource->Clip();
    // StopBGM clears the clip, so asking for the same name after a stop gets past this test and
    // plays.
    if (playing && playing->Name() == name) return;  // the same track is not restarted
    if (clip) {
        m_musicAudioCSource->SetClip(clip);
    } else {
        engine::Log::Error(MISSING_SUFFIX);
    }
    m_musicAudioCSource->Play();
}

void SoundManager::PlayBGM() {
    // This overload loads nothing; it only brings the clip already on the source into line with
    // the Music switch.
    if (!m_musicAudioCSource->Clip()) return;
    if (m_music) {
        m_musicAudioCSource->Play();
    } else {
        m_musicAudioCSource->Stop();
    }
}

void SoundManager::StopBGM() {
    // With the clip gone, PlayBGM() without a name does nothing, but m_currentBMG is kept and
    // SetMusic(true) can still bring the track back.
    m_musicAudioCSource->SetClip(nullptr);
    m_musicAudioCSource->Stop();
}

void SoundManager::PlayAudiByPool(const std::shared_ptr<const AudioClip>& ac) {
    if (AudioSource* channel = GetAudioSource()) channel->PlayOneShot(ac);
}

AudioSource* SoundManager::GetAudioSource() {
    for (auto& channel : m_soundAudioSourcePool) {
        // Idle channels are reused, so the pool grows only to the largest overlap: three sounds at
        // once make three channels, and a later sound takes the first that has finished.
        if (channel && !channel->IsPlaying()) return channel.Get();
    }
    engine::GameObject* child = engine::GameObject::Create("Sound_", &Object());
    AudioSource* source = child->AddComponent<AudioSource>();
    m_soundAudioSourcePool.emplace_back(source);
    return source;
}

void SoundManager::SetSound(bool value) {
    m_sound = value;
    if (s_settings) s_settings->SetSoundMute(value);
    if (value) StopLoopAudio();
}

void SoundManager::SetMusic(bool value) {
    m_music = value;
    if (s_settings) s_settings->SetMusicMute(value);
    if (value) {
        PlayBGM(m_currentBMG);
    } else {
        StopBGM();
    }
}

float SoundManager::BGMVolume() const { return m_musicAudioCSource->Volume(); }

void SoundManager::SetBGMVolume(float volume) { m_musicAudioCSource->SetVolume(volume); }
