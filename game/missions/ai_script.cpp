/*
 * Drives a civilian's figure through the animator's integer "a". The first frame picks a start
 * value through AnimationValue, attaches the optional cough and disables the capsule of someone
 * under a ladder point. SetTake later overwrites "a" with the carried pose and changes collider,
 * layer and shadows; nothing here reverts that.
 */
#include "game/missions/ai_script.hpp"

#include "engine/animation/animator.hpp"
#include "engine/engine.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/missions/ladder_destination_point_script.hpp"

namespace game {

namespace {

constexpr int kFirstIdle = 10;
constexpr int kLastIdle = 14;

}  // namespace

void AIScript::Reflect(fc::Reflector<AIScript>& r) {
  r.Field("coughingSound", &AIScript::coughingSound)
      .Field("startAnimation", &AIScript::startAnimation)
      .Op("SetTake", &AIScript::SetTake);
}

// Relies on the enumerators of each group being consecutive and in order. Anim3 gives 10 + 3 - 1 =
// 12 and Anim4Mission gives 9 - 6 = 3, so the mission values run from 0 to 5 and the idles from 10
// to 14.
int AIScript::AnimationValue(AnimEnum animation, int roll) {
  switch (animation) {
    case AnimEnum::Random:
      return roll;
    case AnimEnum::Anim1:
    case AnimEnum::Anim2:
    case AnimEnum::Anim3:
    case AnimEnum::Anim4:
    case AnimEnum::Anim5:
      return kFirstIdle + static_cast<int>(animation) - static_cast<int>(AnimEnum::Anim1);
    case AnimEnum::Anim1Mission:
    case AnimEnum::Anim2Mission:
    case AnimEnum::Anim3Mission:
    case AnimEnum::Anim4Mission:
    case AnimEnum::Anim5Mission:
    case AnimEnum::Anim6Mission:
      return static_cast<int>(animation) - static_cast<int>(AnimEnum::Anim1Mission);
  }
  // Reached only by a value outside the enumeration, which gets the same 0 as Anim1Mission.
  return 0;
}

void AIScript::OnFirstFrame() {
  fc::Engine& engine = *fc::Engine::Current();
  if (coughingSound)
    if (MyGameManager* world = MyGameManager::myGameManager.get(); world && world->aiSoundPrefab)
      engine.Instantiate(world->aiSoundPrefab, std::nullopt, std::nullopt, &transform());

  // Someone waiting at a ladder window is the ladder's to reach, not the firefighter's to pick up.
  if (gameObject().GetComponentInParent<LadderDestinationPointScript>())
    if (auto* capsule = gameObject().GetComponent<fc::CapsuleCollider>()) capsule->SetEnabled(false);

  // The upper bound is exclusive, hence the + 1 that lets 14 come up. The roll is drawn even when
  // a fixed animation ignores it.
  const int value = AnimationValue(startAnimation, engine.random().Range(kFirstIdle, kLastIdle + 1));
  if (auto* animator = gameObject().GetComponentInChildren<fc::Animator>()) animator->SetInteger("a", value);
}

void AIScript::SetTake() {
  if (auto* capsule = gameObject().GetComponent<fc::CapsuleCollider>()) capsule->SetEnabled(false);
  if (auto* animator = gameObject().GetComponentInChildren<fc::Animator>(true))
    animator->SetInteger("a", kCarriedPose);
  // The figure is a few parts; together they are the civilian's mesh.
  for (fc::MeshRenderer* part : gameObject().GetComponentsInChildren<fc::MeshRenderer>(true)) {
    part->gameObject().layer = kCarriedLayer;
    part->castShadows = false;
  }
}

}  // namespace game
