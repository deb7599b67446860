/*
 * Keeps playback state in a map of channels and mirrors it to backend voices. Setters change a
 * channel, then Push sends its parameters to its voice if it has one; volume, pitch, position and
 * spatial mode also spread to its one-shots. Start and Halt are the two places where playback
 * begins and ends. Advance moves the cursors once per frame, ends clips by their length and
 * removes finished transient channels, without asking the backend whether a voice still sounds.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A function-local static, so the holder exists before its first use, whichever code asks first.
std::unique_ptr<AudioDevice>& Installed() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    // Starts at 1, so no device has serial 0.
    return ++serial;
}

}  // namespace

AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<SilentBackend>()), m_serial(NextSerial()) {}

AudioDevice::~AudioDevice() {
    // Voices are stopped here while the backend still exists; members are destroyed only after
    // this body.
    for (auto& [id, channel] : m_channels) Halt(channel);
}

std::unique_ptr<AudioDevice> AudioDevice::Open(bool headless) {
    if (headless) return std::make_unique<AudioDevice>(std::make_unique<SilentBackend>());
    std::string error;
    std::unique_ptr<AudioBackend> backend = CreateOpenAlBackend(error);
    if (!backend) {
        Log::Warning(Str("audio: no audio device could be opened (", error, "); sound stays silent"));
        backend = std::make_unique<SilentBackend>();
    }
    return std::make_unique<AudioDevice>(std::move(backend));
}

AudioDevice& AudioDevice::Get() {
    auto& device = Installed();
    if (!device) device = std::make_unique<AudioDevice>(std::make_unique<SilentBackend>());
    return *device;
}

AudioDevice* AudioDevice::Current() { return Installed().get(); }

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    // The old device is destroyed before the new pointer is stored, so for that moment Current()
    // gives nullptr.
    Installed().reset();
    Installed() = std::move(device);
}

AudioDevice::Channel* AudioDevice::Find(ChannelId id) {
    auto it = m_channels.find(id);
    return it == m_channels.end() ? nullptr : &it->second;
}

const AudioDevice::Channel* AudioDevice::Find(ChannelId id) const {
    auto it = m_channels.find(id);
    return it == m_channels.end() ? nullptr : &it->second;
}

AudioDevice::ChannelId AudioDevice::Add(Channel channel) {
    const ChannelId id = m_nextId++;
    m_channels.emplace(id, std::move(channel));
    return id;
}

AudioDevice::ChannelId AudioDevice::CreateChannel() { return Add(Channel{}); }

void AudioDevice::DestroyChannel(ChannelId id) {
    Channel* c = Find(id);
    if (!c) return;
    // A copy, because Remove erases each id from the owner's own list while this loop runs. Map
    // nodes stay put, so c remains valid until its own removal.
    const std::vector<ChannelId> shots = c->oneShots;
    for (ChannelId shot : shots) Remove(shot);
    Remove(id);
}

void AudioDevice::Remove(ChannelId id) {
    Channel* c = Find(id);
    if (!c) return;
    Halt(*c);
    // Ids start at 1, so NO_CHANNEL finds nothing and channels without an owner skip this.
    if (Channel* owner = Find(c->owner)) std::erase(owner->oneShots, id);
    m_channels.erase(id);
}

VoiceParams AudioDevice::ParamsOf(const Channel& c) const {
    VoiceParams p;
    p.gain = c.volume * c.volumeScale;
    // Spatial channels run on scaled time, so they also sound at its rate.
    p.pitch = c.pitch * (c.spatial && m_timeRatio > 0.0f ? m_timeRatio : 1.0f);
    p.position = c.position;
    p.spatial = c.spatial;
    p.loop = c.loop;
    return p;
}

void AudioDevice::Start(Channel& c) {
    // Restarting ends the old voice first and rewinds the cursor, so one channel never holds two
    // voices.
    Halt(c);
    if (!c.clip) return;
    // Set whether or not a voice is obtained, so a clip without one still runs its full length.
    c.playing = true;
    c.voice = m_backend->StartVoice(c.clip, ParamsOf(c));
    // A spatial sound started while time stands still must begin frozen, or it would be heard
    // until the next Advance.
    if (c.spatial && m_timeRatio <= 0.0f) {
        c.paused = true;
        m_backend->SetVoicePaused(c.voice, true);
    }
}

void AudioDevice::Halt(Channel& c) {
    if (c.voice != AudioBackend::NO_VOICE) m_backend->StopVoice(c.voice);
    c.voice = AudioBackend::NO_VOICE;
    c.playing = false;
    c.paused = false;
    c.cursor = 0.0;
}

void AudioDevice::Push(Channel& c) {
    if (c.voice != AudioBackend::NO_VOICE) m_backend->UpdateVoice(c.voice, ParamsOf(c));
}

void AudioDevice::ForEachOneShot(Channel& owner, void (*apply)(const Channel& owner, Channel& shot)) {
    for (ChannelId id : owner.oneShots) {
        if (Channel* shot = Find(id)) {
            apply(owner, *shot);
            Push(*shot);
        }
    }
}

void AudioDevice::SetClip(ChannelId id, std::shared_ptr<const AudioClip> clip) {
    Channel* c = Find(id);
    if (!c) return;
    // Halted before the clip changes, since the running voice and cursor belong to the old clip.
    Halt(*c);
    c->clip = std::move(clip);
}

void AudioDevice::SetLoop(ChannelId id, bool loop) {
    if (Channel* c = Find(id)) {
        // Not passed to one-shots; they keep loop false and so reach an end.
        c->loop = loop;
        Push(*c);
    }
}

void AudioDevice::SetVolume(ChannelId id, float volume) {
    Channel* c = Find(id);
    if (!c) return;
    // NaN passes through clamp unchanged, so it is caught first and means silence. Only volume
    // spreads to the one-shots; each keeps its own volumeScale.
    c->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Push(*c);
    ForEachOneShot(*c, [](const Channel& o, Channel& s) { s.volume = o.volume; });
}

void AudioDevice::SetPitch(ChannelId id, float pitch) {
    Channel* c = Find(id);
    if (!c) return;
    // The lower bound above zero keeps the cursor moving; NaN falls back to normal speed.
    c->pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, MIN_PITCH, MAX_PITCH);
    Push(*c);
    ForEachOneShot(*c, [](const Channel& o, Channel& s) { s.pitch = o.pitch; });
}

void AudioDevice::SetPosition(ChannelId id, const Vec3& position) {
    Channel* c = Find(id);
    if (!c) return;
    c->position = position;
    Push(*c);
    ForEachOneShot(*c, [](const Channel& o, Channel& s) { s.position = o.position; });
}

void AudioDevice::SetSpatial(ChannelId id, bool spatial) {
    Channel* c = Find(id);
    if (!c) return;
    // The new mode changes which clock drives the cursor. If time is frozen, Step pauses or
    // resumes the voice on the next Advance.
    c->spatial = spatial;
    Push(*c);
    ForEachOneShot(*c, [](const Channel& o, Channel& s) { s.spatial = o.spatial; });
}

void AudioDevice::Play(ChannelId id) {
    if (Channel* c = Find(id)) Start(*c);
}

void AudioDevice::Stop(ChannelId id) {
    Channel* c = Find(id);
    if (!c) return;
    Halt(*c);
    // Copied for the same reason as in DestroyChannel: Remove edits the list.
    const std::vector<ChannelId> shots = c->oneShots;
    for (ChannelId shot : shots) Remove(shot);
}

bool AudioDevice::IsPlaying(ChannelId id) const {
    const Channel* c = Find(id);
    if (!c) return false;
    if (c->playing) return true;
    return std::any_of(c->oneShots.begin(), c->oneShots.end(), [this](ChannelId shot) {
        const Channel* s = Find(shot);
        return s && s->playing;
    });
}

float AudioDevice::PlaybackTime(ChannelId id) const {
    const Channel* c = Find(id);
    return c ? static_cast<float>(c->cursor) : 0.0f;
}

void AudioDevice::PlayOneShot(ChannelId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Channel* owner = Find(id);
    if (!owner || !clip) return;
    Channel shot;
    shot.clip = std::move(clip);
    // Owner volume and scale stay separate and are multiplied in ParamsOf: 0.5 times 0.4 gives
    // gain 0.2. A later SetVolume can then replace the owner's part alone.
    shot.volume = owner->volume;
    shot.volumeScale = std::isnan(volumeScale) ? 0.0f : std::clamp(volumeScale, 0.0f, 1.0f);
    shot.pitch = owner->pitch;
    shot.position = owner->position;
    shot.spatial = owner->spatial;
    shot.transient = true;
    shot.owner = id;
    const ChannelId shotId = Add(std::move(shot));
    // Linked before starting, so the owner's setters, Stop and IsPlaying reach the shot.
    Find(id)->oneShots.push_back(shotId);
    Start(*Find(shotId));
}

void AudioDevice::PlayAt(std::shared_ptr<const AudioClip> clip, const Vec3& position, float volume) {
    if (!clip) return;
    Channel c;
    c.clip = std::move(clip);
    c.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    c.position = position;
    c.spatial = true;
    // No id is handed out, so this flag is what gets the channel removed once its clip ends.
    c.transient = true;
    Start(*Find(Add(std::move(c))));
}

void AudioDevice::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    m_backend->SetListener(position, forward, up);
}

void AudioDevice::Step(Channel& c, double dt, bool frozen) {
    // Tells the backend only when the frozen state changes, not every frame.
    if (frozen != c.paused) {
        c.paused = frozen;
        m_backend->SetVoicePaused(c.voice, frozen);
    }
    // Uses the channel's own pitch, as dt already carries the time scale. With 0.008 scaled of
    // 0.016 real seconds and pitch 1.2, the cursor gains 0.0096, the same as 0.016 at the rendered
    // rate of 0.6.
    c.cursor += dt * c.pitch;
    const double length = c.clip->Length();
    if (c.cursor < length) return;
    if (c.loop) {
        // Keeps the overshoot so loops stay in time: 2.02 in a 2-second clip continues at 0.02.
        c.cursor = std::fmod(c.cursor, length);
    } else {
        Halt(c);
    }
}

void AudioDevice::Advance(float scaledDt, float unscaledDt) {
    // A frame of zero real time has no ratio to compute, so the previous one stands.
    if (unscaledDt > 0.0f) {
        const float ratio = std::max(scaledDt, 0.0f) / unscaledDt;
        if (ratio != m_timeRatio) {
            m_timeRatio = ratio;
            for (auto& [id, c] : m_channels) {
                // Flat channels ignore the ratio, so only spatial voices need the new rate.
                if (c.spatial) Push(c);
            }
        }
    }
    const bool frozen = m_timeRatio <= 0.0f;
    m_ended.clear();
    for (auto& [id, c] : m_channels) {
        if (c.playing) Step(c, c.spatial ? scaledDt : unscaledDt, c.spatial && frozen);
        // Ids are collected and removed after the loop, since erasing the current map entry would
        // invalidate the iteration.
        if (c.transient && !c.playing) m_ended.push_back(id);
    }
    for (ChannelId id : m_ended) Remove(id);
    m_backend->EndFrame();
}

}  // namespace engine
