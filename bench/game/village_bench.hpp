#pragma once

#include <memory>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/event_system.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/game_types.hpp"

namespace bench {

// A world for benchmarks, the village unless told: a mission (the first unless told) past its intro and
// the shop, the countdown running, headless or drawn at 1280x720 offscreen with every frame waited for.
// Taps and holds go through the HUD's widgets, as a player's do.
class VillageBench {
 public:
  static constexpr double kStep = 1.0 / 60.0;

  // False when the world does not load or, drawn, when there is no GL context.
  bool Start(bool draw, const char* scene = "W0", int mission = 0) {
    fc::SetInfoLogging(false);
    engine = std::make_unique<fc::Engine>();
    game::RegisterGameTypes();
    if (draw) {
      fc::RenderSystemOptions options;
      options.window = fc::WindowSettings::Offscreen(1280, 720);
      render = engine->AddSystem<fc::RenderSystem>(*engine, options);
      if (!render->available()) return false;
    }
    game::MyGameSaver::SetCMission(mission);
    if (!engine->LoadSceneNow(scene)) return false;
    Frames(6);
    Click("btnStart");
    Frames(18);
    Click("btnStoreContinue");
    Frames(90);
    return true;
  }

  void Frame() {
    engine->RunFrame(kStep);
    if (render) render->renderer()->Finish();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Click(const char* name) {
    if (fc::GameObject* go = engine->Find(name)) fc::EventSystem::Of(*engine).ClickWidget(*go);
  }
  void Hold(const char* name, bool down) {
    fc::GameObject* go = engine->Find(name);
    if (!go) return;
    if (down)
      fc::EventSystem::Of(*engine).PressWidget(*go);
    else
      fc::EventSystem::Of(*engine).ReleaseWidget(*go);
  }

  std::unique_ptr<fc::Engine> engine;
  fc::RenderSystem* render = nullptr;
};

}  // namespace bench
