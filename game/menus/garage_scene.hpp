#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Button;
}  // namespace fc

namespace game {

// The garage's start of a run: its play button stores the vehicle being looked at, sets the helicopter
// flag for vehicle 5 and loads the village world. Browsing, buying and the camera flights come with the
// garage itself; until then the vehicle looked at is the saved one (cCar, which scripts may set).
class GarageScene : public fc::Component {
 public:
  static void Reflect(fc::Reflector<GarageScene>& r);

  static constexpr int kHelicopter = 5;
  static constexpr const char* kWorldScene = "W0";

  fc::Ref<fc::Button> btnPlay;

  void OnEnable();
  void OnFirstFrame();

  void BtnPlay();

 private:
  int cCar = 0;
  bool wired_ = false;
};

}  // namespace game
