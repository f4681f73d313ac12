#include "game/menus/auto_graphics.hpp"

#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/post_process_volume.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/my_game_saver.hpp"

namespace game {

namespace {

struct Level {
  float viewDistance;
  float otherViewDistance;
  int antiAliasing;
  bool shadows;
  // The share of the screen's resolution the world is drawn at, at most; the engine lowers it live while
  // frames miss the target rate.
  float renderScale;
};

constexpr Level kHigh{175.0f, 200.0f, 2, true, 1.0f};
constexpr Level kMedium{150.0f, 175.0f, 2, false, 0.85f};
constexpr Level kLow{125.0f, 150.0f, 0, false, 0.7f};

}  // namespace

void AutoGraphics::StartAutoGraphics() {
  fc::Engine& engine = *fc::Engine::Current();
  if (MyGameSaver::autoGraphics()) {
    engine.time().targetFrameRate = kPlayingFrameRate;
    SetGraphics(MyGameSaver::CShadows());
    return;
  }
  engine.time().targetFrameRate = kMeasuringFrameRate;
  fc::GameObject* go = engine.CreateObject(kObjectName);
  fc::Ref<AutoGraphics> measuring = go->AddComponent<AutoGraphics>();
  // On game time: a scene change within the three seconds cancels it with every other tween.
  fc::Tween::DelayedCall(kMeasureSeconds, [measuring] {
    fc::Engine::Current()->time().targetFrameRate = kPlayingFrameRate;
    if (measuring) measuring->SetAutoGraphics();
  });
}

void AutoGraphics::OnFrame() {
  const float dt = fc::Engine::Current()->time().deltaTime();
  if (dt <= 0.0f) return;
  fps += 1.0f / dt;
  fpsC += 1;
  aFps = fps / static_cast<float>(fpsC);
}

int AutoGraphics::LevelFor(float averageFps) {
  if (averageFps >= 40.0f) return 1;
  if (averageFps >= 30.0f) return 0;
  return -1;
}

void AutoGraphics::SetAutoGraphics() {
  if (MyGameSaver::autoGraphics()) return;
  const int level = LevelFor(aFps);
  MyGameSaver::SetCShadows(level);
  SetGraphics(level);
  MyGameSaver::SetAutoGraphics(true);
}

void AutoGraphics::SetGraphics(int level) {
  if (level < -1 || level > 1) return;
  const Level& l = level == 1 ? kHigh : level == 0 ? kMedium : kLow;
  fc::Engine& engine = *fc::Engine::Current();
  const bool android = engine.application().platform == fc::Platform::Android;
  if (fc::Camera* camera = fc::Camera::main())
    camera->farClipPlane = android ? l.viewDistance : l.otherViewDistance;
  // Every platform: a slow desktop needs the lever as much as a slow phone.
  engine.application().renderScale = l.renderScale;
  if (!android) return;
  engine.application().antiAliasing = l.antiAliasing;
  engine.application().shadows = l.shadows;
  // Raising the level again leaves the volume off; it comes back with the next load of its scene.
  if (level == -1)
    if (auto* volume = engine.FindObjectOfType<fc::PostProcessVolume>()) volume->SetEnabled(false);
}

int AutoGraphics::TargetFrameRate() {
  return fc::Engine::Current()->time().targetFrameRate;
}

void AutoGraphics::Reflect(fc::Reflector<AutoGraphics>& r) {
  r.Field("fps", &AutoGraphics::fps)
      .Field("fpsC", &AutoGraphics::fpsC)
      .Field("aFps", &AutoGraphics::aFps)
      .StaticProperty("targetFrameRate", &AutoGraphics::TargetFrameRate, static_cast<void (*)(int)>(nullptr))
      .StaticOp("StartAutoGraphics", &AutoGraphics::StartAutoGraphics)
      .StaticOp("SetGraphics", &AutoGraphics::SetGraphics)
      .StaticOp("LevelFor", &AutoGraphics::LevelFor)
      .Op("SetAutoGraphics", &AutoGraphics::SetAutoGraphics);
}

}  // namespace game
