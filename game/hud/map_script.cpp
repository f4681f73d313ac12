/*
 * Opens and closes the full map by moving a camera and resizing what it sees. Map places the
 * camera over the midpoint of vehicle and mission, gets the view size from ViewSize, and scales
 * the icons and the vehicle's marker from that same size, so they keep their proportion to the
 * view. MapX switches the camera off and puts the fixed minimap sizes back. The HUD reaches the
 * object through the static `mapScript`, set in OnCreate.
 */
#include "game/hud/map_script.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/text.hpp"
#include "game/hud/map_sprite_fix.hpp"
#include "game/hud/player_map.hpp"
#include "game/menus/game_localization.hpp"
#include "game/missions/mission_script.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

fc::Ref<MapScript> MapScript::mapScript;

namespace {
// The first two are factors on the view size, the last two are absolute minimap sizes. A view size
// of 600 gives icons of 1.5 and a marker of 300.
constexpr float kIconScale = 0.0025f;
constexpr float kMarkerScale = 0.5f;
constexpr float kMiniMapIconSize = 0.5f;
constexpr float kMiniMapMarkerScale = 100.0f;
}  // namespace

void MapScript::Reflect(fc::Reflector<MapScript>& r) {
  r.Static("mapScript", &mapScript)
      .Field("labelDistanceName", &MapScript::labelDistanceName)
      .Field("mapCamera", &MapScript::mapCamera)
      .Op("Map", &MapScript::Map)
      .Op("MapX", &MapScript::MapX)
      .Op("BtnX", &MapScript::BtnX)
      .StaticOp("ViewSize", &ViewSize);
}

void MapScript::OnCreate() {
  mapScript = this;
}

void MapScript::OnDestroy() {
  // Cleared only by the instance that is registered, so an older map being destroyed cannot wipe
  // out a newer one.
  if (mapScript.get() == this) mapScript = nullptr;
}

float MapScript::ViewSize(float distance) {
  // A distance of 1000 gives 600, while 400 would give 240 and is raised to 300, and 2000 would
  // give 1200 and is cut to 1000.
  return std::clamp(distance * 0.6f, kMinSize, kMaxSize);
}

void MapScript::Map() {
  if (!mapCamera && transform().childCount() > 0) mapCamera = &transform().GetChild(0)->gameObject();
  // Checked before anything changes, so without a vehicle or a mission the minimap's icons and
  // sizes stay as they are.
  if (!mapCamera || !PlayerCar::playerCarGo || !MissionScript::cMission) return;
  const glm::vec3 p = PlayerCar::playerCarGo->transform().position();
  const glm::vec3 m = MissionScript::cMission->transform().position();
  const float distance = glm::distance(p, m);
  const float size = ViewSize(distance);

  // Straight above the middle of the two; the camera keeps its downward orientation from the data.
  mapCamera->transform().SetPosition({(p.x + m.x) / 2.0f, kHeight, (p.z + m.z) / 2.0f});
  if (auto* camera = mapCamera->GetComponent<fc::Camera>()) camera->orthographicSize = size;
  mapCamera->SetActive(true);

  fc::Engine& engine = *fc::Engine::Current();
  for (MapSpriteFix* icon : engine.FindObjectsOfType<MapSpriteFix>()) {
    // This also sets the icon's `f`, without which its OnFrame would turn it with the heading
    // again.
    icon->FixMapSprite(0.0f);
    icon->SetSize(size * kIconScale);
  }
  if (auto* marker = engine.FindObjectOfType<PlayerMap>()) marker->SetScale(size * kMarkerScale);
  fc::GameObject* label = labelDistanceName.empty() ? nullptr : engine.Find(labelDistanceName);
  if (auto* text = label ? label->GetComponent<fc::Text>() : nullptr)
    text->text = GameLocalization::Format(GameLocalization::GetCL(kDistanceText),
                                          std::to_string(static_cast<int>(std::lround(distance))));
}

void MapScript::MapX() {
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
  fc::Engine& engine = *fc::Engine::Current();
  for (MapSpriteFix* icon : engine.FindObjectsOfType<MapSpriteFix>()) {
    // With `f` cleared, the icon's own OnFrame takes up the heading again.
    icon->f = false;
    icon->SetSize(kMiniMapIconSize);
  }
  if (auto* marker = engine.FindObjectOfType<PlayerMap>()) marker->SetScale(kMiniMapMarkerScale);
}

void MapScript::BtnX() {
  if (!mapCamera && transform().childCount() > 0) mapCamera = &transform().GetChild(0)->gameObject();
  if (mapCamera && mapCamera->transform().childCount() > 0)
    mapCamera->transform().GetChild(0)->gameObject().SetActive(false);
}

}  // namespace game
