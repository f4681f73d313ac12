/*
 * Slides the mask from a start offset to the position it was placed at, then plays its sound.
 */
#include "game/onfoot/fps_mask.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"

namespace game {

void FPSMask::Reflect(fc::Reflector<FPSMask>& r) {
  r.Field("fpsMask", &FPSMask::fpsMask);
}

void FPSMask::OnFirstFrame() {
  if (!fpsMask) return;
  // This is read before the tween moves the mask, because the placed position is the end point.
  const glm::vec3 rest = fpsMask->transform().localPosition();
  fc::Tween::MoveLocal(fpsMask.get(), rest, kSlide).SetFrom(kStart).SetEase(fc::Ease::easeInOutSine);
  fc::Ref<fc::GameObject> mask = fpsMask;
  // 1.5 s is 0.25 s after the 1.25 s slide has ended.
  fc::Tween::DelayedCall(&gameObject(), kSoundDelay, [mask] {
    if (!mask) return;
    if (auto* sound = mask->GetComponent<fc::AudioSource>()) sound->Play();
  });
}

}  // namespace game
