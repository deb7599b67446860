#include "progression/SetModel.h"

#include "progression/StoredBool.h"

SetModel::SetModel() {
    m_MusicMute = StoredBool::Get(KEY_MUSIC_MUTE, true);
    m_SoundMute = StoredBool::Get(KEY_SOUND_MUTE, true);
    m_vibrate = StoredBool::Get(KEY_VIBRATE, true);
}

void SetModel::SetVibrate(bool value) {
    m_vibrate = value;
    StoredBool::Set(KEY_VIBRATE, value);
}

void SetModel::SetSoundMute(bool value) {
    m_SoundMute = value;
    StoredBool::Set(KEY_SOUND_MUTE, value);
}

void SetModel::SetMusicMute(bool value) {
    m_MusicMute = value;
    StoredBool::Set(KEY_MUSIC_MUTE, value);
}
