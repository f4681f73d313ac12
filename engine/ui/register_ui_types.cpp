/*
 * Enters nine UI component types in the shared type registry, each under a string that matches its
 * class name. The strings are literals, so renaming a class leaves its registered name as it was,
 * and anything that looks the type up by name goes on using the string.
 */
#include "engine/ui/register_ui_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/navigation_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace fc {

void RegisterUiTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.Register<RectTransform>("RectTransform");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<Image>("Image");
  registry.Register<Canvas>("Canvas");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<Slider>("Slider");
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Register<NavigationGroup>("NavigationGroup");
}

}  // namespace fc
