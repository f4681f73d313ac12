#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// The full map: a camera high above the village (this object's first child, looking straight down) that
// frames the vehicle and the mission together, with the map icons fixed to the view and sized to stay
// legible. The HUD's map buttons open and close it.
class MapScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MapScript>& r);

  static fc::Ref<MapScript> mapScript;

  // The camera's height above the world, in world units.
  static constexpr float kHeight = 750.0f;
  // The view's half height is 0.6 of the distance between vehicle and mission, within these bounds.
  static constexpr float kMinSize = 300.0f;
  static constexpr float kMaxSize = 1000.0f;
  // Text id of the distance readout ({0} is the distance in metres).
  static constexpr int kDistanceText = 184;

  // Optional: the name of a text (on the HUD, another file) that shows the distance to the mission,
  // filled on open.
  std::string labelDistanceName;

  void OnCreate();
  void OnDestroy();

  // Opens the full map. Needs the vehicle, the mission and the vehicle's map marker.
  void Map();
  // Closes it: the camera off, the icons back to following the heading at their minimap size.
  void MapX();
  // Switches off the first child of the map camera (a button wired in data may call it).
  void BtnX();

  // The view's half height for vehicle and mission that far apart.
  static float ViewSize(float distance);

 private:
  fc::Ref<fc::GameObject> mapCamera;
};

}  // namespace game
