#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/tween/ease.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// A decorative scale, move or color animation that a designer puts on a UI element. It starts by
// itself the first time the element is enabled and never again; loops keep running through later
// disables and enables. Everything runs on real time. A one-shot animation waits 0.1 s; a loop starts
// at once and goes there and back without end.
class Anim : public fc::Component {
 public:
  static void Reflect(fc::Reflector<Anim>& r);

  bool scale = false;
  bool scaleLoop = true;
  // Target scale as a factor of the element's scale at start (0 shrinks it to nothing).
  float scaleTo = 0.0f;
  float scaleTime = 0.5f;
  fc::Ease scaleEaseType = fc::Ease::easeInOutSine;

  bool move = false;
  bool moveLoop = false;
  // moveVector3 is the start (true) or the end (false) of the move, in anchored-position units.
  bool moveFrom = true;
  glm::vec3 moveVector3{0.0f};
  float moveTime = 0.5f;
  fc::Ease moveEaseType = fc::Ease::easeInOutSine;

  // The color animation needs an Image on the element.
  bool color = false;
  bool colorLoop = true;
  // colorSet is the start (true) or the end (false) color.
  bool colorFrom = false;
  glm::vec4 colorSet{1.0f};
  float colorTime = 0.5f;
  fc::Ease colorEaseType = fc::Ease::easeInOutSine;

  void OnEnable();

  static constexpr float kOneShotDelay = 0.1f;

 private:
  bool startAnim = false;
};

}  // namespace game
