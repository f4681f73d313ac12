#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The full-map camera as the HUD's map buttons need it: on with the map, off again with its close
// button. A small body; the map views and markers come with the maps.
class MapScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MapScript>& r);

  static fc::Ref<MapScript> mapScript;

  void OnCreate();
  void OnDestroy();
  void Map();
  void MapX();

 private:
  bool mapShown = false;
};

}  // namespace game
