/*
 * Makes the vehicle components known to the type registry under text names. Templates and scenes
 * name a component by such a text in its "type" key, so this has to run before data that uses
 * these components is loaded.
 */
#include "engine/scene/type_registry.hpp"
#include "game/vehicles/a_wheel_script.hpp"
#include "game/vehicles/camera_manager.hpp"
#include "game/vehicles/car_ui.hpp"
#include "game/vehicles/chase_camera.hpp"
#include "game/vehicles/drive_button.hpp"
#include "game/vehicles/drive_buttons_panel.hpp"
#include "game/vehicles/engine_sound.hpp"
#include "game/vehicles/gun_camera.hpp"
#include "game/vehicles/gun_script.hpp"
#include "game/vehicles/heli_rotor_controller.hpp"
#include "game/vehicles/helicopter_controller.hpp"
#include "game/vehicles/ladder_camera.hpp"
#include "game/vehicles/ladder_script.hpp"
#include "game/vehicles/my_car_input.hpp"
#include "game/vehicles/orbit_camera.hpp"
#include "game/vehicles/player_car.hpp"
#include "game/vehicles/steering_wheel.hpp"

namespace game {

// Each text repeats its class name, but it is the text that the data files depend on: a renamed
// class can keep its old text, while a changed text makes files that use it fail with an unknown
// component type. A new component needs a line here as well as its include.
void RegisterVehiclesTypes() {
  fc::TypeRegistry& registry = fc::TypeRegistry::Instance();
  registry.Register<AWheelScript>("AWheelScript");
  registry.Register<CarUI>("CarUI");
  registry.Register<DriveButton>("DriveButton");
  registry.Register<DriveButtonsPanel>("DriveButtonsPanel");
  registry.Register<HeliRotorController>("HeliRotorController");
  registry.Register<HelicopterController>("HelicopterController");
  registry.Register<MyCarInput>("MyCarInput");
  registry.Register<SteeringWheel>("SteeringWheel");
  registry.Register<PlayerCar>("PlayerCar");
  registry.Register<GunScript>("GunScript");
  registry.Register<LadderScript>("LadderScript");
  registry.Register<GunCamera>("GunCamera");
  registry.Register<LadderCamera>("LadderCamera");
  registry.Register<CameraManager>("CameraManager");
  registry.Register<ChaseCamera>("ChaseCamera");
  registry.Register<OrbitCamera>("OrbitCamera");
  registry.Register<EngineSound>("EngineSound");
}

}  // namespace game
