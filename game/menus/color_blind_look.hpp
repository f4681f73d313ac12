#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class GameObject;
class Image;
class MeshRenderer;
}  // namespace fc

namespace game {

// The look of a marker, map icon or meter for players with a color-vision deficiency: with the
// setting on (MyGameSaver::CColorBlind) its renderers and images take `safeColor`, a color of a
// palette that stays apart under red-green and blue-yellow deficiencies (orange for the fire and the
// destination, sky blue for the water, blue for the drop-off, yellow for the ladder). Their shapes
// already tell them apart without color: the arrow, the ring, the window frame, the flame on the map.
// With it off, the data's own colors stay.
class ColorBlindLook final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<ColorBlindLook>& r);

  std::vector<fc::Ref<fc::MeshRenderer>> renderers;
  std::vector<fc::Ref<fc::Image>> images;
  glm::vec4 safeColor{1.0f};

  void OnEnable();
  // Shows the safe look or the data's own.
  void Apply(bool safe);

 private:
  glm::vec4 Safe(glm::vec4 own) const;
  bool remembered_ = false;
  std::vector<glm::vec4> rendererColors_;
  std::vector<glm::vec3> rendererGlows_;
  std::vector<glm::vec4> imageColors_;
};

}  // namespace game
