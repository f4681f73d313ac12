#include "game/autopilot/heli_pilot.hpp"

namespace game {

void HeliPilot::Fly(AutopilotView&, AutopilotHands&, float) {
  blocked_ = "the autopilot does not fly yet";
}

}  // namespace game
