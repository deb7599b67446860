/*
 * Forwards the cars' sound and vibration calls to the game's managers; without a sound manager,
 * sound reads as off and play or preload requests do nothing.
 */
#include "vehicles/CarFeedback.h"

#include "foundation/SoundManager.h"
#include "race/GameManager.h"

bool CarFeedback::Sound() {
    SoundManager* sound = SoundManager::Instance();
    return sound && sound->Sound();
}

void CarFeedback::PlayAudio(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio(name);
}

void CarFeedback::PreloadAudio(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Preload(name);
}

void CarFeedback::Vibrate() { GameManager::VibrateForRace(); }
