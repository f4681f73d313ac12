#pragma once

#include <tuple>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/record_traits.hpp"
#include "engine/scene/resources.hpp"

namespace fc {
template <class T>
class Reflector;
class AudioSource;
}  // namespace fc

namespace game {

// One level track and the loudness it is played at (times the music setting).
struct MusicStruct {
  fc::Asset<fc::AudioClip> audioClip;
  float startVolume = 1.0f;

  static constexpr auto RecordFields() {
    return std::make_tuple(fc::RecordField{"audioClip", &MusicStruct::audioClip},
                           fc::RecordField{"startVolume", &MusicStruct::startVolume});
  }
};

// The level music of a world scene: silent until a mission starts, then the tracks in list order from a
// random place, wrapping round, each starting within two seconds after the one before ends.
class MusicScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MusicScript>& r);

  static fc::Ref<MusicScript> musicScript;
  static constexpr float kCheckInterval = 2.0f;

  std::vector<MusicStruct> levelMusicClips;

  void OnCreate();
  void OnFirstFrame();

  // Subscribed to the mission start: picks the random place and starts the repeating check.
  void StartLevelMusic();
  // Moves on to the next track once the current one has ended.
  void LevelMusicCheck();

 private:
  fc::Ref<fc::AudioSource> a;
  int c = 0;
  int cml = -1;
};

}  // namespace game
