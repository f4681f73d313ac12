/*
 * Picks one entry of weatherList at random and applies it once, on the first frame. A dry weather
 * ends after the light; a rainy one goes on to the atmosphere, the rain object and the sound. Each
 * of these is optional and skipped when unset.
 */
#include "game/menus/my_weather.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_environment.hpp"
#include "engine/scene/reflector.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

void MyWeather::OnFirstFrame() {
  if (weatherList.empty()) return;
  chosen_ = fc::Engine::Current()->random().Range(0, static_cast<int>(weatherList.size()));
  const WeatherStruct& weather = weatherList[static_cast<size_t>(chosen_)];
  if (worldLight) worldLight->intensity = weather.lightIntensity;
  if (!weather.rain) return;
  if (fc::RenderEnvironment* sky = environment.get()) {
    // Scales the colour only and sets alpha to 1: at 0.65 an ambient of 0.4 becomes 0.26.
    sky->ambientColor = glm::vec4(glm::vec3(sky->ambientColor) * rainAmbient, 1.0f);
    sky->skyTop = rainSky * 0.85f;
    sky->skyHorizon = rainSky;
    // Rain falls from an overcast sky.
    sky->skyClouds = std::max(sky->skyClouds, 0.9f);
    sky->fog = true;
    sky->fogColor = rainSky;
    // The smaller value wins, so a world with closer fog keeps it; with 150 the fog starts at 45
    // at the latest.
    sky->fogStart = std::min(sky->fogStart, rainFogEnd * 0.3f);
    sky->fogEnd = std::min(sky->fogEnd, rainFogEnd);
  }
  fc::GameObject* vehicle = PlayerCar::playerCarGo.get();
  if (rainGo) {
    // Without a vehicle the rain still starts, at its own place.
    if (vehicle) {
      rainGo->transform().SetParent(&vehicle->transform(), false);
      rainGo->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    rainGo->SetActive(true);
  }
  if (auto* sound = gameObject().GetComponent<fc::AudioSource>()) sound->Play();
}

void MyWeather::Reflect(fc::Reflector<MyWeather>& r) {
  r.Field("worldLight", &MyWeather::worldLight)
      .Field("rainGo", &MyWeather::rainGo)
      .Field("weatherList", &MyWeather::weatherList)
      .Field("environment", &MyWeather::environment)
      .Field("rainSky", &MyWeather::rainSky)
      .Field("rainAmbient", &MyWeather::rainAmbient)
      .Field("rainFogEnd", &MyWeather::rainFogEnd)
      .Property("chosen", &MyWeather::chosen);
}

}  // namespace game
