#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
struct Contact;
}  // namespace fc

namespace game {

// The drop-off point where the firefighter brings each rescued civilian. Each pick-up arms it and shows
// its marker (child 0); walking in with the civilian delivers him and disarms it until the next pick-up.
class AIDestinationPointScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<AIDestinationPointScript>& r);

  void OnFirstFrame();
  void OnTriggerEnter(const fc::Contact& contact);

  void ActivatePoint();

 private:
  void SetMarker(bool visible);

  bool activePoint = false;
};

}  // namespace game
