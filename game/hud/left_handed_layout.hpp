#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class GameObject;
}  // namespace fc

namespace game {

// The left-handed layout of the on-screen controls (MyGameSaver::CLeftHanded): every control of every
// control set moves to the other side of the screen, its distance from that edge kept, so the steering
// is under the right thumb and the pedals under the left. A pair listed in `keepOrderA`/`keepOrderB`
// (the left and right steering buttons) keeps its order across the screen: the left button stays the
// left one. Applied once, when the HUD is created; the control sets show and hide the same controls.
class LeftHandedLayout final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<LeftHandedLayout>& r);

  std::vector<fc::Ref<fc::GameObject>> controls;
  std::vector<fc::Ref<fc::GameObject>> keepOrderA;
  std::vector<fc::Ref<fc::GameObject>> keepOrderB;
  bool mirrored = false;

  void OnCreate();
  // Moves every control to its mirror place; a second call moves them back.
  void Mirror();
};

}  // namespace game
