#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Transform;
}  // namespace fc

namespace game {

// A map icon: an object that only the map cameras see. On the minimap it turns with the vehicle's
// heading, as the minimap's own view does, so it stands upright there; the full map fixes it to the
// map's fixed view and sizes it to stay legible.
class MapSpriteFix final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MapSpriteFix>& r);

  // Set while the icon is fixed for the full map.
  bool f = false;

  void OnFirstFrame();
  void OnFrame();

  // Fixes the icon's world rotation to (0, angle, 0) degrees.
  void FixMapSprite(float angle);
  // Local scale (s, s, s).
  void SetSize(float size);

 private:
  fc::Ref<fc::Transform> a;
  fc::Ref<fc::Transform> myTransform;
};

}  // namespace game
