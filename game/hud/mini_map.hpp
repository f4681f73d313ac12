#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Transform;
}  // namespace fc

namespace game {

// Keeps the minimap rig (its camera looking down from above) on the vehicle. Only the position: how the
// rig turns is the hierarchy's business (under the vehicle's map marker it turns with the heading).
class MiniMap final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MiniMap>& r);

  void OnFirstFrame();
  void OnFrame();

 private:
  fc::Ref<fc::Transform> myTransform;
  fc::Ref<fc::Transform> pTransform;
};

}  // namespace game
