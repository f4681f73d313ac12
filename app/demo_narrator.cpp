/*
 * Tells the game's progress by comparing what each frame shows with what was last told. Observe
 * checks the scene, then the mission object, its start, the fires, the ending and last the phase,
 * and a return at one check holds back those after it. The phase text doubles as state: "ended"
 * keeps a mission silent until the mission object changes.
 */
#include "app/demo_narrator.hpp"

#include <cstdint>
#include <cstdio>
#include <ostream>

#include "engine/engine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/missions/mission_script.hpp"
#include "game/onfoot/fps_controller.hpp"
#include "game/vehicles/gun_script.hpp"
#include "game/vehicles/ladder_script.hpp"

namespace firecrew {

namespace {

// Run-time state is private to its component; like a script, the narrator reads it by name.
fc::Value Field(const fc::Component& component, const char* name) {
  // A type or field unknown to the registry gives an empty Value, which the typed readers below
  // turn into false or 0.
  const fc::TypeInfo* type = fc::TypeRegistry::Instance().FindFor(component);
  const fc::FieldInfo* field = type ? type->FindField(name) : nullptr;
  return field ? field->get(&component) : fc::Value();
}

bool BoolField(const fc::Component* component, const char* name) {
  if (!component) return false;
  const fc::Value value = Field(*component, name);
  const bool* flag = value.Get<bool>();
  return flag && *flag;
}

int64_t IntField(const fc::Component& component, const char* name) {
  const fc::Value value = Field(component, name);
  const int64_t* number = value.Get<int64_t>();
  return number ? *number : 0;
}

std::string TextOf(const fc::Ref<fc::Text>& text) {
  return text ? text->text : std::string();
}

bool Shown(const fc::Ref<fc::GameObject>& panel) {
  return panel && panel->activeInHierarchy();
}

// How a scene reads in the story; empty for the start scene, which only hands over to the menu.
std::string SceneTitle(const std::string& scene) {
  // An empty title still counts as a scene change in Observe; it just prints no line.
  if (scene == "Start") return {};
  if (scene == "MainMenuScene") return "the main menu";
  if (scene == "W0") return "the village";
  if (scene == "WorldCity") return "the city";
  return "the scene " + scene;
}

std::string Stars(int n) {
  return std::to_string(n) + (n == 1 ? " star" : " stars");
}

}  // namespace

void DemoNarrator::Say(fc::Engine& engine, const std::string& line) {
  char when[32];
  std::snprintf(when, sizeof when, "%6.1f s  ", engine.time().unscaledTime());
  out_ << when << line << "\n";
  // Flushed at once, so that a line appears when its moment happens even if the output is
  // buffered.
  out_.flush();
}

std::string DemoNarrator::PhaseOf(fc::Engine& engine) {
  // The first match wins, so being on foot hides an enabled ladder or gun, and driving is what
  // remains when none applies.
  if (engine.FindObjectOfType<game::FPSController>()) return "on foot with the hose and the axe";
  if (BoolField(engine.FindObjectOfType<game::LadderScript>(), "ladderEnabled"))
    return "at the site: the aerial ladder up to the windows";
  if (auto* gun = engine.FindObjectOfType<game::GunScript>(); gun && gun->gunEnabled)
    return "at the site: the water cannon";
  return "driving to the fire";
}

void DemoNarrator::Observe(fc::Engine& engine) {
  const std::string scene = engine.activeScene().name();
  if (scene != scene_) {
    scene_ = scene;
    if (const std::string title = SceneTitle(scene); !title.empty()) Say(engine, title);
  }

  game::MissionScript* mission = game::MissionScript::cMission.get();
  game::MyGUIManager* hud = game::MyGUIManager::myGuiManager.get();
  // Compared by object, not by level text: another mission object for the same level is told from
  // its start again.
  if (mission != mission_.get()) {
    mission_ = mission;
    started_ = false;
    phase_.clear();
    fires_.clear();
  }
  if (!mission || !hud) return;

  const std::string level = TextOf(hud->labelLevel);
  const std::string clock = TextOf(hud->textTime);
  if (!started_) {
    // The countdown's first tick comes with the start.
    if (IntField(*mission, "missionTime") <= 0) return;
    started_ = true;
    // Taking the count here keeps the opening value from being reported as a change just below.
    fires_ = TextOf(hud->textFire);
    Say(engine, level + " starts: " + clock + " on the clock, " + fires_ + " fires out");
  }

  if (phase_ == "ended") return;
  const bool done = Shown(hud->panelMissionDone) || Shown(hud->panelGameDone);
  const std::string fires = TextOf(hud->textFire);
  // Compared as text, so any change of the label gives one line. This comes before the ending
  // check, so a last fire is told ahead of the result.
  if (fires != fires_) {
    fires_ = fires;
    Say(engine, "fires out: " + fires + " (" + clock + " left)");
  }
  if (done) {
    // Set before counting, because the panel can stay up for many frames: a mission worth 3 stars
    // adds 3 once, not once a frame.
    phase_ = "ended";
    ++missionsDone_;
    starsEarned_ += mission->missionMoney;
    std::string line = level + " done with " + clock + " left: " + Stars(mission->missionMoney) + " (" +
                       std::to_string(game::MyGameSaver::PlayerMoney()) + " in the bank)";
    if (Shown(hud->panelGameDone)) line += "; that was the world's last mission";
    Say(engine, line);
    return;
  }
  if (Shown(hud->panelMissionF)) {
    phase_ = "ended";
    Say(engine, level + " failed with " + clock + " left");
    return;
  }
  // The phase is empty after a mission change, so the first one is told in the same frame as the
  // start.
  const std::string phase = PhaseOf(engine);
  if (phase != phase_) {
    phase_ = phase;
    Say(engine, phase);
  }
}

}  // namespace firecrew
