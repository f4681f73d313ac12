#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/field_traits.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// A civilian the firefighter carries out: an idle animation of its own from the start, an optional
// cough, and the carried pose once picked up. Its capsule collider is what the look ray finds.
class AIScript final : public fc::Component {
 public:
  enum class AnimEnum {
    Random,
    Anim1,
    Anim2,
    Anim3,
    Anim4,
    Anim5,
    Anim1Mission,
    Anim2Mission,
    Anim3Mission,
    Anim4Mission,
    Anim5Mission,
    Anim6Mission,
  };

  static void Reflect(fc::Reflector<AIScript>& r);

  // Attach the world's coughing sound at the start.
  bool coughingSound = false;
  AnimEnum startAnimation = AnimEnum::Random;

  // The animator's "a" while carried, and the layer the carried figure is drawn on (with the hands).
  static constexpr int kCarriedPose = 22;
  static constexpr int kCarriedLayer = 16;

  void OnFirstFrame();

  // Picked up: no longer in the way of rays, carried pose, drawn with the firefighter's hands.
  void SetTake();

  // The animator value of a start animation; `roll` gives the random idle (10 to 14).
  static int AnimationValue(AnimEnum animation, int roll);
};

}  // namespace game

namespace fc {
template <>
struct EnumNames<game::AIScript::AnimEnum> {
  static constexpr const char* names[] = {"Random",       "Anim1",        "Anim2",        "Anim3",
                                          "Anim4",        "Anim5",        "Anim1Mission", "Anim2Mission",
                                          "Anim3Mission", "Anim4Mission", "Anim5Mission", "Anim6Mission"};
};
}  // namespace fc
