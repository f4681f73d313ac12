#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/field_traits.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/traffic/car_ai_script.hpp"
#include "game/traffic/car_spawner_script.hpp"
#include "game/traffic/my_wp_system.hpp"
#include "game/vehicles/player_car.hpp"
#include "game/vehicles/vehicle_fixture.hpp"

namespace game::test {

// A flat headless world for traffic: a world manager with the traffic tuning, three horns and the
// village's car templates, and helpers for paths, cars, blockers, the camera and the player's vehicle.
class TrafficTest : public VehicleTest {
 protected:
  TrafficTest() {
    Ground();
    auto& res = engine.resources();
    for (const char* clip : {"TestHorn1", "TestHorn2", "TestHorn3"}) {
      res.AddClip(fc::AudioClip::Tone(clip, 0.5f));
      manager->carAIHornList.push_back(res.GetClip(clip));
    }
    manager->carAIHornVolume = 0.8f;
    manager->carAIPrefabs = {res.GetTemplate("TrafficHatchback")};
    manager->carAICrushPrefab = res.GetTemplate("CarCrush");
  }

  // A path whose waypoints are the given points, in order.
  MyWPSystem* Path(const std::vector<glm::vec3>& points, const std::string& name = "Path") {
    fc::GameObject* path = engine.CreateObject(name);
    path->SetActive(false);
    for (size_t i = 0; i < points.size(); ++i) {
      fc::GameObject* wp = engine.CreateObject("WP" + std::to_string(i));
      wp->transform().SetParent(&path->transform());
      wp->transform().SetPosition(points[i]);
    }
    auto* system = path->AddComponent<MyWPSystem>();
    path->SetActive(true);
    return system;
  }
  // A straight path along +z: n waypoints `step` apart from the origin.
  MyWPSystem* Straight(int n = 10, float step = 10.0f) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < n; ++i) points.push_back({0.0f, 0.0f, step * static_cast<float>(i)});
    return Path(points);
  }

  // A car of the village's small-car template started on the path at waypoint cWP, as a spawner starts
  // one: at the waypoint, 1 unit up.
  CarAIScript* Car(MyWPSystem* path, int cWP, const char* templateName = "TrafficHatchback") {
    fc::GameObject* go = engine.Instantiate(engine.resources().GetTemplate(templateName),
                                            path->GetWPoint(cWP) + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    if (!go) return nullptr;
    auto* car = go->GetComponent<CarAIScript>();
    car->wp = path;
    car->cWP = cWP;
    car->Start1();
    return car;
  }
  // A car with nothing but the driving logic: no body, no sound, no model.
  CarAIScript* BareCar(MyWPSystem* path, int cWP, glm::vec3 at) {
    fc::GameObject* go = engine.CreateObject("BareCar");
    go->transform().SetPosition(at);
    auto* car = go->AddComponent<CarAIScript>();
    car->wp = path;
    car->cWP = cWP;
    car->Start1();
    return car;
  }

  // A solid box with that tag, standing on the ground.
  fc::GameObject* Blocker(glm::vec3 at, const char* tag = "CarAI", glm::vec3 size = {2.0f, 2.0f, 0.5f}) {
    fc::GameObject* go = engine.CreateObject(std::string("Blocker") + tag);
    go->tag = tag;
    go->transform().SetPosition(at);
    // Sized before it joins the physics, so that ray casts in this very frame see its size.
    go->SetActive(false);
    go->AddComponent<fc::BoxCollider>()->size = size;
    go->SetActive(true);
    return go;
  }

  fc::Camera* MainCamera(glm::vec3 at) {
    fc::GameObject* go = engine.CreateObject("Main Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition(at);
    return go->AddComponent<fc::Camera>();
  }

  // The player's vehicle as the traffic sees it: just an object the watchers measure from.
  fc::GameObject* Player(glm::vec3 at) {
    fc::GameObject* go = engine.CreateObject("PlayerVehicle");
    go->tag = "Player";
    go->transform().SetPosition(at);
    PlayerCar::playerCarGo = go;
    return go;
  }

  // A private field, read and written the way scripts do.
  template <class T, class C>
  static T Get(C& c, const char* field) {
    const fc::FieldInfo* f = fc::TypeRegistry::Instance().FindFor(c)->FindField(field);
    EXPECT_NE(f, nullptr) << field;
    T out{};
    if (f) fc::FieldTraits<T>::FromValue(out, f->get(static_cast<const void*>(&c)));
    return out;
  }
  template <class T, class C>
  static void Set(C& c, const char* field, T value) {
    const fc::FieldInfo* f = fc::TypeRegistry::Instance().FindFor(c)->FindField(field);
    ASSERT_NE(f, nullptr) << field;
    f->set(static_cast<void*>(&c), fc::FieldTraits<T>::ToValue(value));
  }

  int Horns() const { return SoundStarts("TestHorn1") + SoundStarts("TestHorn2") + SoundStarts("TestHorn3"); }
  int LogLines() const {
    int n = 0;
    for (const auto& e : const_cast<fc::Engine&>(engine).events().events()) n += e.kind == "log";
    return n;
  }
  int ActiveCars() { return static_cast<int>(engine.FindObjectsOfType<CarAIScript>().size()); }
};

}  // namespace game::test
