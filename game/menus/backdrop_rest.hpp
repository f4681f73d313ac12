#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Animator;
}  // namespace fc

namespace game {

class CarAIScript;
class MyRotationScript;
class SirenBlinker;

// The menu's 3D backdrop comes to rest while nobody is using the menu: after `idleSeconds` without a key,
// button or pointer, the camera's drift and the display cars ease to a stop over `settleSeconds`, the
// helicopter's rotors spin down and the parked vehicles' beacons stay lit. Nothing on screen then moves, so
// no frame is drawn and an idle phone spends almost nothing on the menu. Any input wakes it: the drift eases
// back in and rotors and beacons start again.
class BackdropRest final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<BackdropRest>& r);

  float idleSeconds = 20.0f;
  float settleSeconds = 2.0f;

  void OnFrame();
  bool resting() const { return resting_; }

 private:
  void Rest();
  void Wake();

  bool resting_ = false;
  // The drift's share of its speed, 0 at rest, eased between.
  float drift_ = 1.0f;
  std::vector<fc::Ref<MyRotationScript>> rotors_;
  std::vector<fc::Ref<SirenBlinker>> beacons_;
  // The display cars driving about the backdrop, held until they are back at full speed.
  std::vector<fc::Ref<CarAIScript>> cars_;
};

}  // namespace game
