#include "engine/scene/type_registry.hpp"
#include "game/vehicles/a_wheel_script.hpp"
#include "game/vehicles/car_ui.hpp"
#include "game/vehicles/drive_button.hpp"
#include "game/vehicles/drive_buttons_panel.hpp"
#include "game/vehicles/helicopter_controller.hpp"
#include "game/vehicles/my_car_input.hpp"

namespace game {

void RegisterVehiclesTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  registry.Register<AWheelScript>("AWheelScript");
  registry.Register<CarUI>("CarUI");
  registry.Register<DriveButton>("DriveButton");
  registry.Register<DriveButtonsPanel>("DriveButtonsPanel");
  registry.Register<HelicopterController>("HelicopterController");
  registry.Register<MyCarInput>("MyCarInput");
}

}  // namespace game
