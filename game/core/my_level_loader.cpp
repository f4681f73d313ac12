#include "game/core/my_level_loader.hpp"

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/notice_bar.hpp"
#include "game/hud/my_ui_helper.hpp"

namespace game {

fc::Ref<fc::GameObject> MyLevelLoader::loadingGameObject;

void MyLevelLoader::LoadLevel(const std::string& levelName) {
  fc::Engine& engine = *fc::Engine::Current();
  engine.time().SetTimeScale(1.0f);
  fc::GameObject* overlay = engine.Instantiate(engine.resources().GetTemplate("CanvasLoading"));
  loadingGameObject = overlay;

  // Nothing of the old scene may run once the load is under way: no transition, no delayed call.
  // The overlay's own fade starts after this, so it survives.
  fc::Tween::CancelAll();

  fc::Transform* panel = overlay ? overlay->transform().GetChild(kPanelChild) : nullptr;
  if (!panel) {
    // Without its overlay the player still gets where they were going, only without the cover.
    fc::LogError("core", "resource CanvasLoading has no child " + std::to_string(kPanelChild) +
                             " to fade in; loading " + levelName + " without the overlay");
    engine.LoadScene(levelName, [levelName](const std::string&) { LoadFailed(levelName); });
    return;
  }
  MyUIHelper::ShowPanel(&panel->gameObject(), [levelName] {
    if (fc::Engine* e = fc::Engine::Current())
      e->LoadScene(levelName, [levelName](const std::string&) { LoadFailed(levelName); });
  });
}

void MyLevelLoader::LoadFailed(const std::string& levelName) {
  // The overlay would otherwise stay over the old scene and swallow every tap. The engine has logged
  // the file and the place; the player gets one line and the menu.
  fc::Engine& engine = *fc::Engine::Current();
  if (fc::GameObject* overlay = loadingGameObject.get()) engine.Destroy(overlay);
  loadingGameObject = nullptr;
  NoticeBar::Show(NoticeBar::kWorldNotLoadedTextId);
  if (levelName != kMenuScene && engine.activeScene().name() != kMenuScene) LoadLevel(kMenuScene);
}

void MyLevelLoader::Reflect(fc::Reflector<MyLevelLoader>& r) {
  r.Static("loadingGameObject", &loadingGameObject).StaticOp("LoadLevel", &LoadLevel);
}

}  // namespace game
