#include "engine/ui/register_ui_types.hpp"

#include "engine/input/touch_button.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/input/touch_joystick.hpp"
#include "engine/input/touch_pad.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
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
  // The touch controls are widgets too; their shared fields (name, visible, activated) come from the base.
  registry.Register<TouchControl>("TouchControl");
  registry.Register<TouchButton, TouchControl>("TouchButton");
  registry.Register<TouchJoystick, TouchControl>("TouchJoystick");
  registry.Register<TouchPad, TouchControl>("TouchPad");
  registry.RegisterStatic<TouchControls>("TouchControls");
}

}  // namespace fc
