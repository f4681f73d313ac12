#include "game/hud/map_script.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"

namespace game {

fc::Ref<MapScript> MapScript::mapScript;

void MapScript::Reflect(fc::Reflector<MapScript>& r) {
  r.Static("mapScript", &mapScript)
      .Field("mapShown", &MapScript::mapShown)
      .Op("Map", &MapScript::Map)
      .Op("MapX", &MapScript::MapX);
}

void MapScript::OnCreate() {
  mapScript = this;
}

void MapScript::OnDestroy() {
  if (mapScript.get() == this) mapScript = nullptr;
}

// The map camera is the first child of this object.
void MapScript::Map() {
  mapShown = true;
  if (transform().childCount() > 0) transform().children()[0]->gameObject().SetActive(true);
}

void MapScript::MapX() {
  mapShown = false;
  if (transform().childCount() > 0) transform().children()[0]->gameObject().SetActive(false);
}

}  // namespace game
