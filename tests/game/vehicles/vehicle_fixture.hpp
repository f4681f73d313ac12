/*
 * Prepares the world that vehicle tests share: physics types, test sounds, an active manager and
 * neutral drive values. The constructor creates neither ground nor truck, so each test adds what
 * it needs through Ground and Truck.
 */
#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/core/game_fixture.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/vehicles/my_car_input.hpp"
#include "game/vehicles/player_car.hpp"

namespace game::test {

// A headless world with flat ground, a world manager that carries the siren, radio and fail sounds, and
// the drive values at rest.
class VehicleTest : public GameTest {
 protected:
  VehicleTest() {
    fc::RegisterPhysicsComponents(fc::TypeRegistry::Instance());
    // These are statics, so values left by an earlier test would otherwise drive the next truck.
    MyCarInput::x = MyCarInput::y = MyCarInput::h = 0.0f;
    MyCarInput::enableInput = true;
    auto& res = engine.resources();
    for (const char* clip : {"TestSiren", "TestRadio", "TestFail"})
      res.AddClip(fc::AudioClip::Tone(clip, 1.0f));
    fc::GameObject* world = engine.CreateObject("GameManager");
    // Kept inactive until the clips and volumes are set, so that activation finds them in place.
    world->SetActive(false);
    manager = world->AddComponent<MyGameManager>();
    manager->sirenAudioClip = res.GetClip("TestSiren");
    manager->radioAudioClip = res.GetClip("TestRadio");
    manager->fSound = res.GetClip("TestFail");
    manager->sirenVolume = 0.8f;
    manager->radioVolume = 0.4f;
    // The vehicle is created by the tests themselves, so the world creates none.
    world->SetActive(true);
  }

  void Ground() {
    fc::GameObject* ground = engine.CreateObject("Ground");
    // A box 1 high centred at -0.5 puts the surface at y = 0.
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<fc::BoxCollider>()->size = {400.0f, 1.0f, 400.0f};
  }

  // Returns null if the template cannot be instantiated. The quaternion takes w first, so this is
  // no rotation.
  PlayerCar* Truck(int number, glm::vec3 at = {0.0f, 1.0f, 0.0f}) {
    fc::GameObject* go =
        engine.Instantiate(engine.resources().GetTemplate("FireEngine_" + std::to_string(number)), at,
                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return go ? go->GetComponent<PlayerCar>() : nullptr;
  }

  // Counts over the whole event log, so a test with several phases must subtract an earlier count.
  int SoundStarts(const std::string& clip) const {
    int n = 0;
    for (const auto& e : const_cast<fc::Engine&>(engine).events().events())
      n += e.kind == "sound" && e.name == clip;
    return n;
  }

  MyGameManager* manager = nullptr;
};

}  // namespace game::test
