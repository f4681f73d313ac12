/*
 * Hooks audio into the shared type registry and the resource layer, pairing each component type
 * with the name it is looked up by.
 */
#include "engine/audio/register_audio_types.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/one_shot_sound.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_registry.hpp"

namespace fc {

void RegisterAudioTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.Register<AudioSource>("AudioSource");
  registry.Register<AudioListener>("AudioListener");
  registry.Register<OneShotSound>("OneShotSound");
  // Set through a static call, so no Resources object is needed first.
  Resources::SetClipReader(&LoadAudioClip);
}

}  // namespace fc
