/*
 * Keeps enabled listeners in a shared list ordered by enabling, with the last one active;
 * disabling it hands hearing back to the one enabled before.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {
namespace {

// Enabled listeners, the most recently enabled last.
std::vector<AudioListener*>& EnabledListeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

}  // namespace

AudioListener::~AudioListener() { std::erase(EnabledListeners(), this); }

void AudioListener::OnEnable() {
    // Removing first prevents duplicates and moves a re-enabled listener to the end.
    std::erase(EnabledListeners(), this);
    EnabledListeners().push_back(this);
}

void AudioListener::OnDisable() { std::erase(EnabledListeners(), this); }

AudioListener* AudioListener::Active() { return EnabledListeners().empty() ? nullptr : EnabledListeners().back(); }

}  // namespace engine
