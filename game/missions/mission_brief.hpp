#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/field_traits.hpp"

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// What a mission template says about itself, beside its MissionScript: the phases it is played in, the
// doors the firefighter breaks on the way, and where its world placed it. The mission's rules (its
// phases, counts and times) are one template that every world shares; a world's copy of it only adds
// the site and the places of its fires, points and people. Nothing here runs: tools, tests and the
// campaign's table read it.
class MissionBrief final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<MissionBrief>& r);

  enum class Phase { Drive, StartAtSite, Ladder, Cannon, OnFoot };

  // The phases in play order: Drive or StartAtSite first, then Ladder, Cannon and OnFoot as the mission
  // has ladder points, vehicle fires and fires on foot.
  std::vector<Phase> phases;
  // Doors the firefighter breaks to reach the fires and the people on foot, as paths of object names
  // from the top of the world scene.
  std::vector<std::string> doors;
  // The building that burns, as a path of object names from the top of the world scene.
  std::string site;
};

}  // namespace game

namespace fc {
template <>
struct EnumNames<game::MissionBrief::Phase> {
  static constexpr const char* names[] = {"Drive", "StartAtSite", "Ladder", "Cannon", "OnFoot"};
};
}  // namespace fc
