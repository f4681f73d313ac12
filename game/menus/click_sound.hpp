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

// The button click that almost every handler starts with: the resource "ClickSound" carries the clip,
// and its object, made on the first click, lives for the rest of the process.
class ClickSound : public fc::Component {
 public:
  static void Reflect(fc::Reflector<ClickSound>& r);

  static fc::Ref<ClickSound> clickSound;
  static bool init;
  fc::Asset<fc::AudioClip> clickAudioClip;

  static void Click();
};

}  // namespace game
