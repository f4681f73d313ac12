// Runs one engine scenario script: `engine_scenarios FILE`. The scripts use the test components below
// and the scenes in assets/, so they check the engine alone, without the game.
#include <iostream>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/scenario/scenario_options.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/type_registry.hpp"

namespace fc {
namespace {

// Counts frames, first frames and its own repeating timed call on game time.
class Ticker : public Component {
 public:
  static void Reflect(Reflector<Ticker>& r) {
    r.Field("interval", &Ticker::interval)
        .Field("frames", &Ticker::frames_)
        .Field("ticks", &Ticker::ticks_)
        .Field("started", &Ticker::started_)
        .Field("enables", &Ticker::enables_)
        .Op("Restart", &Ticker::Restart);
  }
  void OnEnable() {
    ++enables_;
    InvokeRepeating([this] { ++ticks_; }, interval, interval);
  }
  void OnDisable() { CancelInvoke(); }
  void OnFirstFrame() { started_ = true; }
  void OnFrame() { ++frames_; }
  void Restart() {
    CancelInvoke();
    ticks_ = 0;
    InvokeRepeating([this] { ++ticks_; }, interval, interval);
  }

  float interval = 0.5f;

 private:
  int frames_ = 0;
  int ticks_ = 0;
  bool started_ = false;
  int enables_ = 0;
};

// Lives on an object kept through scene loads and records a sound start when asked.
class Keeper : public Component {
 public:
  static void Reflect(Reflector<Keeper>& r) { r.Field("clip", &Keeper::clip).Op("Play", &Keeper::Play); }
  void Play() { Engine::Current()->events().Record("sound", clip); }

  std::string clip = "chime";
};

}  // namespace
}  // namespace fc

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: engine_scenarios FILE\n";
    return 2;
  }
  fc::SetInfoLogging(false);
  fc::ScenarioOptions options;
  options.assetsDir = ENGINE_SCENARIO_ASSETS;
  options.startScene = "EngineStart";
  options.configure = [](fc::Engine&) {
    fc::TypeRegistry::Instance().Register<fc::Ticker>("Ticker");
    fc::TypeRegistry::Instance().Register<fc::Keeper>("Keeper");
  };
  return fc::RunScenario(argv[1], options);
}
