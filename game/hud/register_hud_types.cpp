/*
 * Enters the HUD's component classes in the engine's type registry, each under a text name.
 */
#include "engine/scene/type_registry.hpp"
#include "game/hud/control_layout.hpp"
#include "game/hud/control_layout_editor.hpp"
#include "game/hud/intro_voice_script.hpp"
#include "game/hud/left_handed_layout.hpp"
#include "game/hud/map_script.hpp"
#include "game/hud/map_sprite_fix.hpp"
#include "game/hud/mini_map.hpp"
#include "game/hud/mini_map_marker.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/hud/player_map.hpp"
#include "game/hud/rotation_script.hpp"
#include "game/hud/text_size_scale.hpp"
#include "game/hud/ui_store.hpp"

namespace game {

void RegisterHudTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  // The text name is separate from the class given as the template argument, so renaming a class
  // does not change the name it is registered under. Whatever looks a type up by name depends on
  // that text staying the same. A new HUD component needs its header included above and its own
  // line here.
  registry.Register<MyGUIManager>("MyGUIManager");
  registry.Register<IntroVoiceScript>("IntroVoiceScript");
  registry.Register<LeftHandedLayout>("LeftHandedLayout");
  registry.Register<ControlLayout>("ControlLayout");
  registry.Register<ControlLayoutEditor>("ControlLayoutEditor");
  registry.Register<ControlHandle>("ControlHandle");
  registry.Register<TextSizeScale>("TextSizeScale");
  registry.Register<MapScript>("MapScript");
  registry.Register<UIStore>("UIStore");
  registry.Register<MapSpriteFix>("MapSpriteFix");
  registry.Register<PlayerMap>("PlayerMap");
  registry.Register<MiniMap>("MiniMap");
  registry.Register<MiniMapMarker>("MiniMapMarker");
  registry.Register<RotationScript>("RotationScript");
}

}  // namespace game
