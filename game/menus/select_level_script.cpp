#include "game/menus/select_level_script.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/ui/button.hpp"
#include "game/core/my_level_loader.hpp"

namespace game {

namespace {

// A world button whose scene is missing is locked; its child "Lock", if any, says so.
void ShowPresent(const fc::Ref<fc::Button>& button, bool present) {
  button->interactable = present;
  if (fc::Transform* lock = button->transform().Find("Lock")) lock->gameObject().SetActive(!present);
}

// Whether the world's scene is there now.
bool Wire(const fc::Ref<fc::Button>& button, const char* scene) {
  if (!button) return true;
  const bool present = fc::Engine::Current()->resources().HasScene(scene);
  ShowPresent(button, present);
  std::string name = scene;
  button->onClick.AddListener([name] { SelectLevelScript::SelectWorld(name); });
  return present;
}

}  // namespace

bool SelectLevelScript::SelectWorld(const std::string& scene) {
  if (!fc::Engine::Current()->resources().HasScene(scene)) return false;
  MyLevelLoader::LoadLevel(scene);
  return true;
}

void SelectLevelScript::OnFirstFrame() {
  Wire(btnVillage, kVillage);
  cityPending_ = !Wire(btnCity, kCity);
}

void SelectLevelScript::OnFrame() {
  // In a browser the city's files arrive after the start, all at once: its button opens then.
  if (!cityPending_ || !btnCity || !fc::Engine::Current()->resources().HasScene(kCity)) return;
  cityPending_ = false;
  ShowPresent(btnCity, true);
}

void SelectLevelScript::Reflect(fc::Reflector<SelectLevelScript>& r) {
  r.Field("btnVillage", &SelectLevelScript::btnVillage)
      .Field("btnCity", &SelectLevelScript::btnCity)
      .StaticOp("SelectWorld", &SelectLevelScript::SelectWorld);
}

}  // namespace game
