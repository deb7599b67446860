#include "foundation/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "foundation/ResManager.h"

using engine::AudioClip;
using engine::AudioSource;

void SoundManager::OnCreate() {
    if (s_settings) {
        sound = s_settings->SoundMute();
        music = s_settings->MusicMute();
    }
    soundAudioSourcePool.clear();
    musicAudioCSource = Object().AddComponent<AudioSource>();
    musicAudioCSource->SetPlayOnCreate(false);
    musicAudioCSource->SetLoop(true);
    musicAudioCSource->SetVolume(0.75f);
    effectAudioSource = Object().AddComponent<AudioSource>();
    effectAudioSource->SetPlayOnCreate(false);
    effectAudioSource->SetLoop(false);
    effectAudioSource->SetVolume(1.0f);
}

std::shared_ptr<const AudioClip> SoundManager::LoadClip(const std::string& name) const {
    return ResManager::Instance().LoadResource<AudioClip>(ResDir + name);
}

void SoundManager::PlayAudio(const std::string& name) {
    if (!sound) return;
    if (auto clip = LoadClip(name)) {
        PlayAudiByPool(clip);
    } else {
        engine::Log::Error(ResDir + name + MISSING_SUFFIX);
    }
}

void SoundManager::PlayAudio(const std::string& name, const engine::Vec3& pos) {
    if (!sound) return;
    if (auto clip = LoadClip(name)) {
        AudioSource::PlayClipAtPoint(clip, pos);
    } else {
        engine::Log::Error(MISSING_SUFFIX);
    }
}

void SoundManager::PlayLoopAuido(const std::string& name) {
    if (!sound) return;
    auto clip = LoadClip(name);
    if (!clip) {
        engine::Log::Error(MISSING_SUFFIX);
        return;
    }
    effectAudioSource->SetLoop(true);
    effectAudioSource->SetClip(clip);
    effectAudioSource->Play();
}

void SoundManager::StopLoopAudio() {
    effectAudioSource->SetLoop(false);
    effectAudioSource->Stop();
}

void SoundManager::StopAllAudio() {
    if (!sound) return;
    for (auto& channel : soundAudioSourcePool) {
        if (channel) channel->Stop();
    }
}

void SoundManager::PlayBGM(const std::string& name) {
    currentBMG = name;
    if (!music) return;
    auto clip = LoadClip(name);
    const auto& playing = musicAudioCSource->Clip();
    if (playing && playing->Name() == name) return;  // the same track is not restarted
    if (clip) {
        musicAudioCSource->SetClip(clip);
    } else {
        engine::Log::Error(MISSING_SUFFIX);
    }
    musicAudioCSource->Play();
}

void SoundManager::PlayBGM() {
    if (!musicAudioCSource->Clip()) return;
    if (music) {
        musicAudioCSource->Play();
    } else {
        musicAudioCSource->Stop();
    }
}

void SoundManager::StopBGM() {
    musicAudioCSource->SetClip(nullptr);
    musicAudioCSource->Stop();
}

void SoundManager::PlayAudiByPool(const std::shared_ptr<const AudioClip>& ac) {
    if (AudioSource* channel = GetAudioSource()) channel->PlayOneShot(ac);
}

AudioSource* SoundManager::GetAudioSource() {
    for (auto& channel : soundAudioSourcePool) {
        if (channel && !channel->IsPlaying()) return channel.Get();
    }
    engine::GameObject* child = engine::GameObject::Create("Sound_", &Object());
    AudioSource* source = child->AddComponent<AudioSource>();
    soundAudioSourcePool.emplace_back(source);
    return source;
}

void SoundManager::SetSound(bool value) {
    sound = value;
    if (s_settings) s_settings->SetSoundMute(value);
    if (value) StopLoopAudio();
}

void SoundManager::SetMusic(bool value) {
    music = value;
    if (s_settings) s_settings->SetMusicMute(value);
    if (value) {
        PlayBGM(currentBMG);
    } else {
        StopBGM();
    }
}

float SoundManager::BGMVolume() const { return musicAudioCSource->Volume(); }

void SoundManager::SetBGMVolume(float volume) { musicAudioCSource->SetVolume(volume); }
