/*
 * Keeps a sound emitter's settings on the component and mirrors them to a device channel that is
 * made only when something is first played. Setters store the value and pass it on if a live
 * channel exists; otherwise Channel() applies the stored settings when it makes one. The channel
 * id counts only together with the serial of the device that issued it, so a replaced device makes
 * it stale. Sources holding an id sit in one shared list, which SyncPositions walks and Release
 * leaves.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Sources that hold a channel, in the order they got it.
// Room for a crowded race's sounding sources from the start, so a sound
// started mid-race grows no list.
constexpr std::size_t RESERVED_SOURCES = 256;

std::vector<AudioSource*>& WithChannel() {
    static std::vector<AudioSource*> sources = [] {
        std::vector<AudioSource*> list;
        list.reserve(RESERVED_SOURCES);
        return list;
    }();
    return sources;
}

}  // namespace

// Channel id and serial keep their defaults: a copied id would let two sources drive and destroy
// one channel, with the copy absent from the list.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      m_clip(other.m_clip),
      m_loop(other.m_loop),
      m_volume(other.m_volume),
      m_pitch(other.m_pitch),
      m_playOnCreate(other.m_playOnCreate),
      m_spatial(other.m_spatial) {}

AudioSource::~AudioSource() { Release(); }

AudioDevice::ChannelId AudioSource::LiveChannel() const {
    const AudioDevice* device = AudioDevice::Current();
    // The serial is compared because an id from an earlier device might also exist on the present
    // one, where it would name another source's channel.
    if (!device || device->Serial() != m_deviceSerial || !device->Exists(m_channel)) {
        return AudioDevice::NO_CHANNEL;
    }
    return m_channel;
}

AudioDevice::ChannelId AudioSource::Channel() {
    if (const AudioDevice::ChannelId live = LiveChannel(); live != AudioDevice::NO_CHANNEL) return live;
    AudioDevice& device = AudioDevice::Get();
    // A stale id means this source is already listed, so only one without any id is added; a
    // second entry would have its position set twice.
    if (m_channel == AudioDevice::NO_CHANNEL) WithChannel().push_back(this);
    m_channel = device.CreateChannel();
    m_deviceSerial = device.Serial();
    device.SetClip(m_channel, m_clip);
    device.SetLoop(m_channel, m_loop);
    device.SetVolume(m_channel, m_volume);
    device.SetPitch(m_channel, m_pitch);
    device.SetSpatial(m_channel, m_spatial);
    device.SetPosition(m_channel, GetTransform().Position());
    return m_channel;
}

void AudioSource::Release() {
    if (m_channel == AudioDevice::NO_CHANNEL) return;
    // A stale id is only forgotten, not destroyed on the present device. The list entry goes
    // either way, so no pointer to a dead source stays behind.
    if (LiveChannel() != AudioDevice::NO_CHANNEL) AudioDevice::Current()->DestroyChannel(m_channel);
    m_channel = AudioDevice::NO_CHANNEL;
    std::erase(WithChannel(), this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    m_clip = std::move(clip);
    if (const auto id = LiveChannel()) AudioDevice::Current()->SetClip(id, m_clip);
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (const auto id = LiveChannel()) AudioDevice::Current()->SetLoop(id, loop);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp passes NaN through, so it is caught first and becomes silence; 1.7 becomes 1.
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (const auto id = LiveChannel()) AudioDevice::Current()->SetVolume(id, m_volume);
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, AudioDevice::MIN_PITCH, AudioDevice::MAX_PITCH);
    if (const auto id = LiveChannel()) AudioDevice::Current()->SetPitch(id, m_pitch);
}

void AudioSource::SetSpatial(bool spatial) {
    m_spatial = spatial;
    if (const auto id = LiveChannel()) AudioDevice::Current()->SetSpatial(id, spatial);
}

void AudioSource::Play() {
    if (!m_clip || !IsActiveAndEnabled()) return;
    const auto id = Channel();
    // Channel() has just found or fetched a device, so Current() is dereferenced unchecked.
    AudioDevice& device = *AudioDevice::Current();
    // The object may have moved since the last sync, so the position is refreshed before the sound
    // starts.
    device.SetPosition(id, GetTransform().Position());
    device.Play(id);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    const auto id = Channel();
    AudioDevice& device = *AudioDevice::Current();
    device.SetPosition(id, GetTransform().Position());
    device.PlayOneShot(id, std::move(clip), volumeScale);
}

void AudioSource::Stop() {
    if (const auto id = LiveChannel()) AudioDevice::Current()->Stop(id);
}

bool AudioSource::IsPlaying() const {
    const auto id = LiveChannel();
    return id != AudioDevice::NO_CHANNEL && AudioDevice::Current()->IsPlaying(id);
}

float AudioSource::PlaybackTime() const {
    const auto id = LiveChannel();
    return id != AudioDevice::NO_CHANNEL ? AudioDevice::Current()->PlaybackTime(id) : 0.0f;
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vec3& position, float volume) {
    AudioDevice::Get().PlayAt(std::move(clip), position, volume);
}

void AudioSource::OnEnable() {
    if (m_playOnCreate) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

void AudioSource::SyncPositions() {
    AudioDevice* device = AudioDevice::Current();
    if (!device) return;
    for (AudioSource* source : WithChannel()) {
        // Flat sources keep the position given when they last started a sound.
        if (!source->m_spatial) continue;
        if (const auto id = source->LiveChannel()) device->SetPosition(id, source->GetTransform().Position());
    }
}

}  // namespace engine
