#pragma once

#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/record_traits.hpp"

namespace fc {
template <class T>
class Reflector;
class GameObject;
class Light;
class RenderEnvironment;
}  // namespace fc

namespace game {

// One possible weather of a world: how bright the sun is and whether it rains.
struct WeatherStruct {
  float lightIntensity = 1.0f;
  bool rain = false;

  static constexpr auto RecordFields() {
    return std::make_tuple(fc::RecordField{"lightIntensity", &WeatherStruct::lightIntensity},
                           fc::RecordField{"rain", &WeatherStruct::rain});
  }
};

// Rolls each world scene's weather on its first frame. A rainy weather hangs the rain effect on the
// player's vehicle, so it falls wherever the vehicle goes, and plays the rain sound from this object.
// Every weather sets the world light's intensity; rain also greys the sky, dims the ambient light and
// draws the fog in, so a rainy day looks darker than a dry one.
class MyWeather final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MyWeather>& r);

  fc::Ref<fc::Light> worldLight;
  fc::Ref<fc::GameObject> rainGo;
  std::vector<WeatherStruct> weatherList;
  // The world's atmosphere that rain darkens; none leaves it as it is.
  fc::Ref<fc::RenderEnvironment> environment;
  glm::vec4 rainSky{0.5f, 0.53f, 0.58f, 1.0f};
  float rainAmbient = 0.65f;
  // The fog's far end under rain, in world units.
  float rainFogEnd = 150.0f;

  void OnFirstFrame();

  // The weather rolled for this scene, -1 before the roll or with an empty list.
  int chosen() const { return chosen_; }

 private:
  int chosen_ = -1;
};

}  // namespace game
