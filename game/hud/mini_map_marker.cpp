/*
 * Steers the arrow that shows where a distant mission lies. OnFirstFrame collects the arrow, the
 * vehicle and the mission's position; OnFrame then measures the distance, hides the arrow when
 * near, and otherwise turns the mission's direction in the vehicle's own space into a place and an
 * angle.
 */
#include "game/hud/mini_map_marker.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/missions/mission_script.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

void MiniMapMarker::Reflect(fc::Reflector<MiniMapMarker>& r) {
  r.Field("dpPosition", &MiniMapMarker::dpPosition)
      .Field("uiMarkerPosition", &MiniMapMarker::uiMarkerPosition)
      .Field("dpDirection", &MiniMapMarker::dpDirection)
      .Field("distance", &MiniMapMarker::distance)
      .Field("showMarker", &MiniMapMarker::showMarker)
      .Op("ShowMarker", &MiniMapMarker::ShowMarker);
}

void MiniMapMarker::OnFirstFrame() {
  if (transform().childCount() > 0) {
    uiMarkerTransform = transform().GetChild(0);
    // The arrow's state starts as the data left it; ShowMarker acts only on a change from there.
    showMarker = uiMarkerTransform->gameObject().activeSelf();
  }
  if (PlayerCar::playerCarGo) playerTransform = &PlayerCar::playerCarGo->transform();
  if (MissionScript* mission = MissionScript::cMission.get()) dpPosition = mission->transform().position();
  uiMarkerPosition = glm::vec3(0.0f);
}

void MiniMapMarker::OnFrame() {
  if (!playerTransform) return;
  distance = glm::distance(playerTransform->position(), dpPosition);
  // At exactly 75 the arrow is hidden. Past this check the two points are apart, so the normalize
  // below has no zero vector to divide by.
  if (!(distance > kShowDistance)) {
    ShowMarker(false);
    return;
  }
  ShowMarker(true);
  dpDirection = glm::normalize(playerTransform->InverseTransformPoint(dpPosition));
  // The vehicle's local x becomes the arrow's x and local z its y. A mission straight along +x
  // gives (115, 0) and an angle of -90 degrees; one along +z gives (0, 75) and no turn.
  uiMarkerPosition = glm::vec3(dpDirection.x * kHalfWidth, dpDirection.z * kHalfHeight, 0.0f);
  if (!uiMarkerTransform) return;
  fc::GameObject& arrow = uiMarkerTransform->gameObject();
  if (auto* rt = arrow.GetComponent<fc::RectTransform>())
    rt->anchoredPosition = uiMarkerPosition;
  else
    uiMarkerTransform->SetLocalPosition(uiMarkerPosition);
  // The arrow's graphic points up (+y); it turns to point away from the centre.
  const float angle = glm::degrees(std::atan2(-uiMarkerPosition.x, uiMarkerPosition.y));
  uiMarkerTransform->SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, angle))));
}

void MiniMapMarker::ShowMarker(bool b) {
  // OnFrame calls this every frame, so the check keeps SetActive to the frames where the state
  // flips.
  if (b == showMarker) return;
  showMarker = b;
  if (uiMarkerTransform) uiMarkerTransform->gameObject().SetActive(b);
}

}  // namespace game
