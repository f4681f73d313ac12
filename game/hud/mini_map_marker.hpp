#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Transform;
}  // namespace fc

namespace game {

// The minimap's edge arrow: while the mission is more than 75 units away it travels on an ellipse of
// 115 by 75 UI units around the minimap's centre (this object), on the mission's side as seen from the
// vehicle's heading, and points that way. Its first child is the arrow. The mission's place is read once,
// before the first frame.
class MiniMapMarker final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MiniMapMarker>& r);

  static constexpr float kShowDistance = 75.0f;
  static constexpr float kHalfWidth = 115.0f;
  static constexpr float kHalfHeight = 75.0f;

  void OnFirstFrame();
  void OnFrame();

  // Switches the arrow on or off, only on a change.
  void ShowMarker(bool b);

 private:
  fc::Ref<fc::Transform> uiMarkerTransform;
  fc::Ref<fc::Transform> playerTransform;
  glm::vec3 dpPosition{0.0f};
  glm::vec3 uiMarkerPosition{0.0f};
  glm::vec3 dpDirection{0.0f};
  float distance = 0.0f;
  bool showMarker = false;
};

}  // namespace game
