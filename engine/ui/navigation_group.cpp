/*
 * Keeps a process-wide list of living navigation groups, filled by the constructor and emptied by
 * the destructor. All() returns the list itself, not a copy, so creating or destroying a group
 * while looping over it breaks the loop.
 */
#include "engine/ui/navigation_group.hpp"

#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"

namespace fc {

namespace {

std::vector<NavigationGroup*>& NavigationGroups() {
  static std::vector<NavigationGroup*> groups;
  return groups;
}

}  // namespace

NavigationGroup::NavigationGroup() {
  NavigationGroups().push_back(this);
}

NavigationGroup::~NavigationGroup() {
  std::erase(NavigationGroups(), this);
}

const std::vector<NavigationGroup*>& NavigationGroup::All() {
  return NavigationGroups();
}

void NavigationGroup::Reflect(Reflector<NavigationGroup>& r) {
  r.Field("firstSelected", &NavigationGroup::firstSelected);
}

}  // namespace fc
