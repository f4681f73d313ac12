#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"

namespace fc {

template <class T>
class Reflector;

// A scene's atmosphere: ambient light, fog and the sky's gradient. The first enabled one counts; a scene
// without one gets the defaults below.
class RenderEnvironment final : public Component {
 public:
  static void Reflect(Reflector<RenderEnvironment>& r);

  glm::vec4 ambientColor{0.35f, 0.38f, 0.45f, 1.0f};
  bool fog = false;
  glm::vec4 fogColor{0.78f, 0.86f, 0.93f, 1.0f};
  float fogStart = 60.0f;
  float fogEnd = 200.0f;
  glm::vec4 skyTop{0.32f, 0.52f, 0.82f, 1.0f};
  glm::vec4 skyHorizon{0.78f, 0.86f, 0.93f, 1.0f};
  glm::vec4 skyBottom{0.45f, 0.45f, 0.42f, 1.0f};
  // 0..1: how much of the sky the clouds cover; none by default. A grey sky hides the sun as well.
  float skyClouds = 0.0f;

  void OnEnable();
  void OnDisable();
};

}  // namespace fc
