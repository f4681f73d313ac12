#include "game/traffic/car_ai_script.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/contact.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/traffic/car_ai_optimization_script.hpp"
#include "game/traffic/car_spawner_script.hpp"
#include "game/traffic/my_wp_system.hpp"
#include "game/traffic/traffic_random.hpp"
#include "game/vehicles/player_car.hpp"

namespace game {

namespace {

bool IsTrafficObstacle(const fc::GameObject& go) {
  return go.CompareTag("CarAI") || go.CompareTag("TruckBody") || go.CompareTag("Player");
}

// The rotation that looks along `direction` with the world's up; false for a direction too short to
// tell.
bool LookRotation(glm::vec3 direction, glm::quat& out) {
  if (glm::dot(direction, direction) < 1e-8f) return false;
  const glm::vec3 f = glm::normalize(direction);
  const glm::vec3 up = std::abs(f.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // +Z is forward: the left-handed look rotation maps +Z onto the direction.
  out = glm::quatLookAtLH(f, up);
  return true;
}

}  // namespace

void CarAIScript::Reflect(fc::Reflector<CarAIScript>& r) {
  r.Field("wp", &CarAIScript::wp)
      .Field("myTransform", &CarAIScript::myTransform)
      .Field("targetPosition", &CarAIScript::targetPosition)
      .Field("cWP", &CarAIScript::cWP)
      .Field("wpCount", &CarAIScript::wpCount)
      .Field("rotationSpeed", &CarAIScript::rotationSpeed)
      .Field("moveSpeed", &CarAIScript::moveSpeed)
      .Field("maxDistance", &CarAIScript::maxDistance)
      .Field("carSpawnerScript", &CarAIScript::carSpawnerScript)
      .Field("cWheels", &CarAIScript::cWheels)
      .Field("wheelRadius", &CarAIScript::wheelRadius)
      .Field("stopCar", &CarAIScript::stopCar)
      .Field("startStopAI", &CarAIScript::startStopAI)
      .Field("r", &CarAIScript::r)
      .Field("colorBody", &CarAIScript::colorBody)
      .Field("materialNumber", &CarAIScript::materialNumber)
      .Field("colorList", &CarAIScript::colorList)
      .Field("_speed", &CarAIScript::_speed)
      .Field("garageAi", &CarAIScript::garageAi)
      .Field("aSource", &CarAIScript::aSource)
      .Field("horn", &CarAIScript::horn)
      .Field("wait", &CarAIScript::wait)
      .Op("Start1", &CarAIScript::Start1)
      .Op("StopCar", &CarAIScript::StopCar)
      .Op("CrushCar", &CarAIScript::CrushCar);
}

void CarAIScript::OnCreate() {
  rigidbody_ = gameObject().GetComponent<fc::Rigidbody>();
  if (rigidbody_) templateConstraints_ = rigidbody_->constraints;
  wheelRest_.clear();
  for (const auto& wheel : cWheels)
    wheelRest_.push_back(wheel ? wheel->transform().localRotation() : glm::quat(1, 0, 0, 0));
}

void CarAIScript::OnFirstFrame() {
  if (!aSource) aSource = gameObject().GetComponent<fc::AudioSource>();
  if (colorBody) Paint();
  StartProbe();
  if (garageAi) Start1();
}

void CarAIScript::Paint() {
  std::vector<fc::MeshRenderer*> parts =
      colorBody->gameObject().GetComponentsInChildren<fc::MeshRenderer>(true);
  // The body's materials: its parts' colors, each counted once, in hierarchy order.
  std::vector<glm::vec4> materials;
  for (fc::MeshRenderer* part : parts)
    if (std::find(materials.begin(), materials.end(), part->color) == materials.end())
      materials.push_back(part->color);
  if (materialNumber < 0 || materialNumber >= static_cast<int>(materials.size())) return;
  const glm::vec4 painted = materials[static_cast<size_t>(materialNumber)];

  fc::Random& random = TrafficRandom();
  glm::vec4 paint;
  if (!colorList.empty()) {
    paint = colorList[static_cast<size_t>(random.Range(0, static_cast<int>(colorList.size())))];
  } else {
    paint.r = random.Value01();
    paint.g = random.Value01();
    paint.b = random.Value01();
    paint.a = 1.0f;
  }
  for (fc::MeshRenderer* part : parts)
    if (part->color == painted) part->color = paint;
}

void CarAIScript::StartProbe() {
  // A probe already running is the one the car keeps; a stop for good ended it, a new drive starts it.
  if (probing_) return;
  probing_ = true;
  InvokeRepeating([this] { Probe(); }, 0.0f, kProbeInterval);
}

void CarAIScript::Start1() {
  myTransform = &transform();
  if (!wp) {
    wp = fc::Engine::Current()->FindObjectOfType<MyWPSystem>();
    cWP = 0;
  }
  if (!wp) return;
  wpCount = wp->GetWPCount();
  if (wpCount <= 0) return;
  cWP = ((cWP % wpCount) + wpCount) % wpCount;
  targetPosition = wp->GetWPoint(cWP);

  // A clone back from the pool drives as its template does, whatever happened to it before: a stop
  // for good, a pending restart after a hit, or a ram that made it a free body.
  stopCar = false;
  rammed_ = false;
  hitStop_.Cancel();
  _speed = 0.0f;
  fc::Rigidbody* body = gameObject().GetComponent<fc::Rigidbody>();
  if (body) {
    body->constraints = templateConstraints_;
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  if (aSource && !aSource->enabled()) aSource->SetEnabled(true);
  StartProbe();

  if (garageAi) {
    transform().SetPosition(targetPosition);
  } else {
    if (MyGameManager* world = MyGameManager::myGameManager.get()) moveSpeed = world->carAISpeed;
    if (body)
      body->mass = MyGameManager::myGameManager ? MyGameManager::myGameManager->carAIMass : body->mass;
  }
  startStopAI = false;

  const int next = cWP + 1 == wpCount ? 0 : cWP + 1;
  glm::quat look;
  if (LookRotation(wp->GetWPoint(next) - transform().position(), look)) transform().SetRotation(look);

  const uint32_t chain = ++rollChain_;
  Invoke([this, chain] { RollFix(chain); }, 1.0f);
}

void CarAIScript::OnFrame() {
  if (stopCar || !wp || wpCount <= 0) return;
  const float dt = fc::Engine::Current()->time().deltaTime();
  fc::Transform& t = transform();
  const float wanted = moveSpeed * speedShare_;
  if (wanted > 0.0f) {
    glm::quat look;
    if (LookRotation(targetPosition - t.position(), look))
      t.SetRotation(glm::slerp(t.rotation(), look, std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
  }
  _speed = glm::mix(_speed, wanted, std::min(dt * 10.0f, 1.0f));
  if (glm::distance(t.position(), targetPosition) > maxDistance) {
    // A car that has all but stopped is left to the physics: moving it by nothing each frame would
    // set its body down afresh every frame, and it would creep on the road.
    const float step = _speed * dt;
    if (step > kStandstillStep) {
      t.SetPosition(t.position() + t.forward() * step);
      // The code moves the car, not its body's speed: a speed left over from a landing or a bump would
      // carry the car on once it stops. Falling stays the physics' business.
      if (fc::Rigidbody* b = rigidbody_.get()) {
        b->SetVelocity({0.0f, b->velocity().y, 0.0f});
        b->SetAngularVelocity(glm::vec3(0.0f));
      }
    }
  } else {
    cWP = cWP + 1 == wpCount ? 0 : cWP + 1;
    targetPosition = wp->GetWPoint(cWP);
  }
  if (wanted > 0.0f) {
    r += wanted * dt;
    // The wheels roll without slipping: one turn per circumference travelled.
    const float angle = r / std::max(wheelRadius, 0.01f);
    for (size_t i = 0; i < cWheels.size() && i < wheelRest_.size(); ++i)
      if (fc::GameObject* wheel = cWheels[i].get())
        wheel->transform().SetLocalRotation(wheelRest_[i] * glm::angleAxis(angle, glm::vec3(1, 0, 0)));
  }
}

void CarAIScript::SetSpeedShare(float share) {
  // NaN fails the comparison and stops the car.
  speedShare_ = share > 0.0f ? std::min(share, 1.0f) : 0.0f;
}

float CarAIScript::Roll() const {
  const float z = transform().eulerAngles().z;
  return std::fmod(std::fmod(z, 360.0f) + 360.0f, 360.0f);
}

void CarAIScript::RollFix(uint32_t chain) {
  if (chain != rollChain_) return;
  const float roll = Roll();
  if (roll > kRollTolerance && roll < 360.0f - kRollTolerance) {
    const glm::vec3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, e.y, 0.0f});
  }
  // A car back in the pool ends its chain here; its next drive starts a new one.
  if (gameObject().activeInHierarchy()) Invoke([this, chain] { RollFix(chain); }, 1.0f);
}

void CarAIScript::Probe() {
  if (startStopAI) return;
  const glm::vec3 from = transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  const fc::Rigidbody* own = gameObject().GetComponent<fc::Rigidbody>();
  // The ray starts inside the car's own body, which it does not count.
  ad = fc::RaycastHit{};
  bool hit = false;
  for (const fc::RaycastHit& h : fc::Physics::RaycastAll(from, transform().forward(), kProbeLength)) {
    if (own && h.rigidbody.get() == own) continue;
    ad = h;
    hit = true;
    break;
  }
  if (!hit) {
    moveSpeed = kClearSpeed;
    return;
  }
  const fc::Collider* collider = ad.collider.get();
  if (!collider || !IsTrafficObstacle(collider->gameObject())) return;
  moveSpeed = 0.0f;
  ++wait;
  if (wait == kHonkAfterProbes) Honk();
}

void CarAIScript::Honk() {
  if (horn) return;
  MyGameManager* world = MyGameManager::myGameManager.get();
  if (world && !world->carAIHornList.empty()) {
    const auto& list = world->carAIHornList;
    const auto& clip = list[static_cast<size_t>(TrafficRandom().Range(0, static_cast<int>(list.size())))];
    if (gameObject().activeInHierarchy() && aSource && clip)
      aSource->PlayOneShot(clip, world->carAIHornVolume);
  }
  horn = true;
}

void CarAIScript::OnContactBegin(const fc::Contact& contact) {
  if (garageAi) return;
  // The other body's object: the root of a vehicle whose collider sits on a child.
  fc::GameObject* other = contact.otherObject.get();
  if (const auto* collider = dynamic_cast<const fc::Collider*>(contact.otherCollider.get())) {
    const fc::Rigidbody* body = collider->attachedRigidbody();
    other = body ? &body->gameObject() : &collider->gameObject();
  }
  if (!other) return;
  MyGameManager* world = MyGameManager::myGameManager.get();
  // A wreck is rammed once; hit again, the physics pushes it on without another crunch.
  if (other->CompareTag("Player") && world && world->aiCrush && !rammed_)
    CrushCar(contact.points.empty() ? transform().position() : contact.points.front());
  if (IsTrafficObstacle(*other) && !startStopAI) {
    StopAfterHit();
    fc::Tween::DelayedCall(&gameObject(), 1.5f, [this] { Honk(); });
  }
}

void CarAIScript::StopAfterHit() {
  const float remembered = moveSpeed;
  startStopAI = true;
  moveSpeed = 0.0f;
  if (aSource) aSource->Stop();
  MyGameManager* world = MyGameManager::myGameManager.get();
  const float lo = world ? world->carAIHitMinTime : 10.0f;
  const float hi = world ? world->carAIHitMaxTime : 20.0f;
  const float delay = TrafficRandom().Range(std::min(lo, hi), std::max(lo, hi));
  hitStop_ = fc::Tween::DelayedCall(&gameObject(), delay, [this, remembered] {
    const float yaw = transform().eulerAngles().y;
    transform().SetEulerAngles({0.0f, yaw, 0.0f});
    moveSpeed = remembered;
    if (aSource) aSource->Play();
    startStopAI = false;
  });
}

void CarAIScript::CrushCar(glm::vec3 contactPoint) {
  rammed_ = true;
  stopCar = true;
  startStopAI = true;
  if (CarSpawnerScript* spawner = carSpawnerScript.get()) spawner->StopSpawn();
  fc::Engine& engine = *fc::Engine::Current();
  MyGameManager* world = MyGameManager::myGameManager.get();
  if (world && world->carAICrushPrefab) {
    fc::GameObject* wreck = engine.Instantiate(
        world->carAICrushPrefab, contactPoint + glm::vec3(0.0f, 1.0f, 0.0f), transform().rotation());
    // The effect is a burst and a crunch; once they are over it has nothing left to show.
    if (wreck) engine.Destroy(wreck, kCrushEffectSeconds);
  }
  fc::GameObject* player = PlayerCar::playerCarGo.get();
  fc::Rigidbody* body = gameObject().GetComponent<fc::Rigidbody>();
  if (!player || !body) return;
  const fc::Transform& vehicle = player->transform();
  // Away from the vehicle on the side it was hit, upward and forward.
  const float side = vehicle.InverseTransformPoint(transform().position()).x < 0.0f ? -0.5f : 0.5f;
  const glm::vec3 push = vehicle.TransformDirection({side, 0.5f, 1.0f});
  body->mass = 1.0f;
  body->constraints = fc::kFreezeNone;
  body->AddForceAtPosition(push * 1000.0f, transform().TransformPoint(push));
}

void CarAIScript::StopCar() {
  stopCar = true;
  CancelInvoke();
  probing_ = false;
  if (aSource) aSource->SetEnabled(false);
  if (auto* watcher = gameObject().GetComponentInChildren<CarAIOptimizationScript>(true))
    watcher->CancelInvoke();
  fc::MeshRenderer* look = gameObject().GetComponentInChildren<fc::MeshRenderer>(true);
  if (look && !look->isVisible()) gameObject().SetActive(false);
}

}  // namespace game
