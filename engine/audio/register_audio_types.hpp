#pragma once

namespace fc {

// Registers the audio components for data and scripts: AudioSource, AudioListener, OneShotSound.
void RegisterAudioTypes();

}  // namespace fc
