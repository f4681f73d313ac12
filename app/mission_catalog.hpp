#pragma once

#include <string>
#include <vector>

namespace firecrew {

// The worlds of the game and their missions, read from the worlds' scene data (the mission list of
// each world's MyGameManager), so that the autopilot's validator plays whatever missions there are.
struct WorldMissions {
  std::string world;
  // False when the game has no scene of that name yet.
  bool exists = false;
  // Why the world could not be read, when it exists but its data is wrong.
  std::string error;
  std::vector<std::string> missions;
  // Each mission's phases as its template's MissionBrief lists them ("Drive, Cannon"); empty when the
  // template says nothing of them.
  std::vector<std::string> phases;
  // The world has a helicopter to fly.
  bool helicopter = false;
};

class MissionCatalog {
 public:
  // The game's worlds in the order the world select shows them.
  static const std::vector<std::string>& WorldNames();
  static WorldMissions Read(const std::string& assetsDir, const std::string& world);
  // The missions (0-based) of a quick check: the first of each set of phases, and the last.
  static std::vector<int> Sample(const WorldMissions& world);
};

}  // namespace firecrew
