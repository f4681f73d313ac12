#pragma once

#include "engine/scene/component.hpp"

namespace fc {
template <class T>
class Reflector;
struct Contact;
}  // namespace fc

namespace game {

// A trigger volume that stops every traffic car driving into it for good; its mesh only shows the
// volume while the scene is laid out and is hidden when the game runs.
class CarAIStopScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<CarAIStopScript>& r);

  void OnFirstFrame();
  void OnTriggerEnter(const fc::Contact& contact);
};

}  // namespace game
