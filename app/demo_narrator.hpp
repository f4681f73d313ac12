#pragma once

#include <iosfwd>
#include <string>

#include "engine/scene/object.hpp"

namespace fc {
class Engine;
}

namespace game {
class MissionScript;
}

namespace firecrew {

// What the demo tells whoever watches it, one line a moment: the menu, each mission as it starts (its
// number and the clock), each phase it moves to, each fire put out, and how it ends (the time left and
// the stars). It reads the game as a player does, from the HUD and the mission of the running world, after
// every frame, so it says the same whichever missions the tour plays.
class DemoNarrator {
 public:
  explicit DemoNarrator(std::ostream& out) : out_(out) {}

  // Call after each frame.
  void Observe(fc::Engine& engine);

  int missionsDone() const { return missionsDone_; }
  int starsEarned() const { return starsEarned_; }

 private:
  void Say(fc::Engine& engine, const std::string& line);
  // The phase of the running mission as a player would name it.
  static std::string PhaseOf(fc::Engine& engine);

  std::ostream& out_;
  std::string scene_;
  fc::Ref<game::MissionScript> mission_;
  bool started_ = false;
  std::string phase_;
  std::string fires_;
  int missionsDone_ = 0;
  int starsEarned_ = 0;
};

}  // namespace firecrew
