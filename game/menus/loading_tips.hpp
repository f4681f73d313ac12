#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class Text;
}  // namespace fc

namespace game {

// Shows one tip picked at random from its list of text ids each time it is enabled.
class LoadingTips : public fc::Component {
 public:
  static void Reflect(fc::Reflector<LoadingTips>& r);

  fc::Ref<fc::Text> labelTips;
  std::vector<int> tipsIdList;

  void OnEnable();
};

}  // namespace game
