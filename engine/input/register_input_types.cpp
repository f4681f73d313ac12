#include "engine/input/register_input_types.hpp"

#include "engine/input/device_tilt.hpp"
#include "engine/input/touch_button.hpp"
#include "engine/input/touch_controls.hpp"
#include "engine/input/touch_joystick.hpp"
#include "engine/input/touch_pad.hpp"
#include "engine/scene/type_registry.hpp"

namespace fc {

void RegisterInputTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  // The touch controls are widgets too; their shared fields (name, visible, activated) come from the base.
  registry.Register<TouchControl>("TouchControl");
  registry.Register<TouchButton, TouchControl>("TouchButton");
  registry.Register<TouchJoystick, TouchControl>("TouchJoystick");
  registry.Register<TouchPad, TouchControl>("TouchPad");
  registry.RegisterStatic<TouchControls>("TouchControls");
  registry.RegisterStatic<DeviceTilt>("DeviceTilt");
}

}  // namespace fc
