/*
 * Makes the menu components known to the shared type registry, each under a string name, and then
 * connects the daily rewards. A new menu component needs its header included above and a line in
 * the function below.
 */
#include "engine/scene/type_registry.hpp"
#include "game/menus/auto_graphics.hpp"
#include "game/menus/click_sound.hpp"
#include "game/menus/color_blind_look.hpp"
#include "game/menus/controls_script.hpp"
#include "game/menus/game_localization.hpp"
#include "game/menus/garage_scene.hpp"
#include "game/menus/garage_scene_settings.hpp"
#include "game/menus/loading_tips.hpp"
#include "game/menus/localization_text.hpp"
#include "game/menus/main_menu_scene_script.hpp"
#include "game/menus/main_music_script.hpp"
#include "game/menus/music_script.hpp"
#include "game/menus/backdrop_rest.hpp"
#include "game/menus/my_rotation_script.hpp"
#include "game/menus/my_weather.hpp"
#include "game/menus/select_level_script.hpp"
#include "game/menus/settings_script.hpp"
#include "game/menus/siren_blinker.hpp"

namespace game {

void RegisterMenusTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  // Registered through RegisterStatic, unlike the components after it.
  registry.RegisterStatic<GameLocalization>("GameLocalization");
  registry.Register<MainMenuSceneScript>("MainMenuSceneScript");
  registry.Register<ClickSound>("ClickSound");
  registry.Register<LocalizationText>("LocalizationText");
  registry.Register<LoadingTips>("LoadingTips");
  registry.Register<GarageScene>("GarageScene");
  registry.Register<GarageSceneSettings>("GarageSceneSettings");
  registry.Register<SelectLevelScript>("SelectLevelScript");
  registry.Register<SettingsScript>("SettingsScript");
  registry.Register<ControlsScript>("ControlsScript");
  registry.Register<ColorBlindLook>("ColorBlindLook");
  registry.Register<AutoGraphics>("AutoGraphics");
  registry.Register<MainMusicScript>("MainMusicScript");
  registry.Register<MusicScript>("MusicScript");
  // This type and Flicker share the blinking code of SirenBlinker. The base has no Reflect of its
  // own, so the two final classes are registered instead of it.
  registry.Register<MainMenuSirenScript>("MainMenuSirenScript");
  registry.Register<Flicker>("Flicker");
  registry.Register<MyRotationScript>("MyRotationScript");
  registry.Register<BackdropRest>("BackdropRest");
  // Declared in the same header as MyRotationScript, so it has no include of its own.
  registry.Register<DemoCube>("DemoCube");
  registry.Register<MyWeather>("MyWeather");
  // Comes last, once every type above is registered.
  MainMenuSceneScript::ConnectDailyRewards();
}

}  // namespace game
