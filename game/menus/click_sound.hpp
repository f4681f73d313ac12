#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The button click that almost every handler starts with. Until the game's sound playback exists,
// Click plays nothing; handlers call it already so that the click arrives with the audio.
class ClickSound : public fc::Component {
 public:
  static void Reflect(fc::Reflector<ClickSound>& r);

  static fc::Ref<ClickSound> clickSound;
  static bool init;
  fc::Asset<fc::AudioClip> clickAudioClip;

  static void Click();
};

}  // namespace game
