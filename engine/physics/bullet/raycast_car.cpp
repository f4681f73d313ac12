/*
 * Drives a car on Bullet's raycast vehicle and implements the vehicle calls of PhysicsWorld.
 * Settings are cleaned by Sanitized and then copied to the wheels. Before each physics step,
 * BeforeStep turns the stored controls into a steering angle, a gear, an engine force and brake
 * impulses, and has Bullet apply them to the chassis. Steering angle, gear, shift timer and rpm
 * live in RaycastCar itself, so they survive a rebuild of the wheels. State reads back the result,
 * using the wheel contacts saved by the last step.
 */
#include "engine/physics/bullet/raycast_car.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fc {

using bt::Finite;
using bt::ToBt;
using bt::ToGlm;

namespace {

// About 9.55: one turn is 2 pi radians and a minute has 60 seconds.
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * std::numbers::pi_v<float>);

VehicleSettings Sanitized(PhysicsWorld::Impl& w, std::uint64_t userData, const VehicleSettings& in) {
  VehicleSettings s = in;
  bool bad = false;
  // A value below its lower bound takes the fallback, not the bound: a wheel radius of 0 becomes
  // 0.4 rather than 0.01. The positive bounds keep later divisions, such as rpm over maxRpm, away
  // from zero.
  auto fix = [&](float& v, float lo, float fallback) {
    if (!Finite(v) || v < lo) {
      v = fallback;
      bad = true;
    }
  };
  VehicleSettings def;
  fix(s.maxspeed, 0.0f, def.maxspeed);
  fix(s.engineTorque, 0.0f, def.engineTorque);
  fix(s.finalRatio, 0.01f, def.finalRatio);
  fix(s.reverseRatio, 0.01f, def.reverseRatio);
  fix(s.idleRpm, 0.0f, def.idleRpm);
  fix(s.maxRpm, 1.0f, def.maxRpm);
  fix(s.brakeForce, 0.0f, def.brakeForce);
  fix(s.handbrakeForce, 0.0f, def.handbrakeForce);
  fix(s.suspensionStiffness, 0.1f, def.suspensionStiffness);
  fix(s.frictionSlip, 0.0f, def.frictionSlip);
  for (float& r : s.gearRatios) fix(r, 0.01f, 1.0f);
  // GearRatio clamps to the range from 1 to the number of gears, so the list must not be empty.
  if (s.gearRatios.empty()) s.gearRatios = def.gearRatios;
  for (WheelSettings& wh : s.wheels) {
    if (!Finite(wh.position)) {
      wh.position = glm::vec3(0.0f);
      bad = true;
    }
    fix(wh.radius, 0.01f, 0.4f);
    fix(wh.suspensionRestLength, 0.0f, 0.3f);
  }
  if (bad) w.Report(userData, kProblemSize, "vehicle tuning has impossible values; using defaults for them");
  return s;
}

}  // namespace

// Finds the ground under one wheel. Null tells Bullet that the wheel hangs in the air; otherwise
// the body that was hit is returned, so that the wheel can react against it.
void* RaycastCar::GroundRaycaster::castRay(const btVector3& from, const btVector3& to,
                                           btVehicleRaycasterResult& result) {
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    Callback(const PhysicsWorld::Impl& w, const BodyRecord* own, btVector3 from, btVector3 to)
        : ClosestRayResultCallback(from, to), world(w), own(own) {}
    bool Accept(const btCollisionObject* o) const {
      // The wheel rays start at the chassis, so without this test they could hit the car's own
      // shapes and take them for ground.
      if (o == own->solid.get() || o == own->sensor.get() || !o->hasContactResponse()) return false;
      const BodyRecord* b = world.BodyOf(o);
      return b &&
             ((world.layerMatrix[static_cast<std::size_t>(own->settings.layer)] >> b->settings.layer) & 1u);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // Handing back the current fraction leaves the ray's reach unchanged, so a rejected object
      // does not hide the ground behind it.
      if (!Accept(r.m_collisionObject)) return m_closestHitFraction;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const PhysicsWorld::Impl& world;
    const BodyRecord* own;
  } cb(world, own, from, to);
  world.world->rayTest(from, to, cb);
  if (!cb.hasHit()) return nullptr;
  const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
  if (!body) return nullptr;
  result.m_hitPointInWorld = cb.m_hitPointWorld;
  result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
  result.m_distFraction = cb.m_closestHitFraction;
  return const_cast<btRigidBody*>(body);
}

// The chassis must exist, as its record is read without a test; CreateVehicle checks this first.
// The raycaster must be ready before BuildWheels hands it to Bullet.
RaycastCar::RaycastCar(PhysicsWorld::Impl& world, BodyId chassis, const VehicleSettings& settings)
    : world_(world), chassis_(chassis) {
  BodyRecord* b = world_.Body(chassis_);
  settings_ = Sanitized(world_, b->settings.userData, settings);
  raycaster_ = std::make_unique<GroundRaycaster>(world_, b);
  BuildWheels();
}

RaycastCar::~RaycastCar() {
  // Lets the chassis fall asleep again, undoing what BuildWheels set; the body may already be
  // gone.
  if (BodyRecord* b = world_.Body(chassis_)) b->solid->forceActivationState(ACTIVE_TAG);
}

void RaycastCar::BuildWheels() {
  BodyRecord* b = world_.Body(chassis_);
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, b->solid.get(), raycaster_.get());
  // Right is x, up is y and forward is z, which matches the column 2 that BeforeStep and State use
  // for forward speed.
  vehicle_->setCoordinateSystem(0, 1, 2);
  // A car that is driven must never fall asleep between two presses of the throttle.
  b->solid->forceActivationState(DISABLE_DEACTIVATION);
  for (const WheelSettings& w : settings_.wheels) {
    vehicle_->addWheel(ToBt(w.position), btVector3(0.0f, -1.0f, 0.0f), btVector3(-1.0f, 0.0f, 0.0f),
                       w.suspensionRestLength, w.radius, tuning_, w.steered);
  }
  // Copies the tuning onto the new wheels. The layout now equals settings_ and the wheel counts
  // agree, so this call does not come back here.
  SetSettings(settings_);
}

// Plain tuning is written to the existing wheels, while a change of position, radius, rest length,
// steering or wheel count builds a new Bullet vehicle, since those values are handed over in
// addWheel.
void RaycastCar::SetSettings(const VehicleSettings& in) {
  BodyRecord* b = world_.Body(chassis_);
  VehicleSettings s = Sanitized(world_, b ? b->settings.userData : 0, in);
  bool layoutChanged = s.wheels.size() != settings_.wheels.size();
  for (std::size_t i = 0; !layoutChanged && i < s.wheels.size(); ++i) {
    const WheelSettings& a = s.wheels[i];
    const WheelSettings& c = settings_.wheels[i];
    layoutChanged = a.position != c.position || a.radius != c.radius ||
                    a.suspensionRestLength != c.suspensionRestLength || a.steered != c.steered;
  }
  settings_ = std::move(s);
  if (layoutChanged || vehicle_->getNumWheels() != static_cast<int>(settings_.wheels.size())) {
    BuildWheels();
    return;
  }
  const float mass = b ? b->settings.mass : 1000.0f;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    btWheelInfo& w = vehicle_->getWheelInfo(i);
    w.m_suspensionStiffness = settings_.suspensionStiffness;
    w.m_wheelsDampingCompression = settings_.suspensionCompression;
    w.m_wheelsDampingRelaxation = settings_.suspensionDamping;
    w.m_frictionSlip = settings_.frictionSlip;
    w.m_rollInfluence = settings_.rollInfluence;
    // Bullet wants centimetres here, so 0.3 becomes 30.
    w.m_maxSuspensionTravelCm = settings_.maxSuspensionTravel * 100.0f;
    // Each wheel may push with up to ten times the car's weight, so a hard landing is not cut
    // short by the force limit: 2000 kg gives 196200 N.
    w.m_maxSuspensionForce = mass * 9.81f * 10.0f;
  }
}

// Interpolates linearly between the points of the curve. At 60 percent of maxRpm, x lies halfway
// between 0.45 and 0.75, so the share is 0.975 of engineTorque; above maxRpm it stays at 0.7.
float RaycastCar::TorqueAt(float rpm) const {
  // A diesel's curve: strong from low revs, flat in the middle, falling toward the limiter.
  static constexpr float kAt[] = {0.0f, 0.2f, 0.45f, 0.75f, 1.0f};
  static constexpr float kShare[] = {0.55f, 0.8f, 1.0f, 0.95f, 0.7f};
  const float x = std::clamp(rpm / settings_.maxRpm, 0.0f, 1.0f);
  for (int i = 1; i < 5; ++i) {
    if (x <= kAt[i]) {
      const float t = (x - kAt[i - 1]) / (kAt[i] - kAt[i - 1]);
      return settings_.engineTorque * (kShare[i - 1] + (kShare[i] - kShare[i - 1]) * t);
    }
  }
  return settings_.engineTorque * kShare[4];
}

// Gears count from 1, so gear 1 reads index 0, and numbers outside the list take the nearest end.
// The reverse ratio is positive too; BeforeStep turns the force around.
float RaycastCar::GearRatio(int gear) const {
  if (gear < 0) return settings_.reverseRatio;
  const int n = static_cast<int>(settings_.gearRatios.size());
  return settings_.gearRatios[static_cast<std::size_t>(std::clamp(gear, 1, n) - 1)];
}

void RaycastCar::BeforeStep(float dt) {
  BodyRecord* b = world_.Body(chassis_);
  if (!b || !b->inWorld || settings_.wheels.empty()) return;
  // The body's settings may be applied again after the car was built (a mass or drag change from game
  // code), which lets the chassis sleep; a sleeping chassis ignores the engine, so keep it awake here.
  if (b->settings.type == BodyType::Dynamic && b->solid->getActivationState() != DISABLE_DEACTIVATION)
    b->solid->forceActivationState(DISABLE_DEACTIVATION);
  const btRigidBody& rb = *b->solid;
  const btVector3 v = rb.getLinearVelocity();
  const float forwardSpeed = v.dot(rb.getWorldTransform().getBasis().getColumn(2));
  const float speedKmh = v.length() * 3.6f;

  VehicleControls c = controls_;
  auto clamp01 = [](float x) { return Finite(x) ? std::clamp(x, 0.0f, 1.0f) : 0.0f; };
  c.steer = Finite(c.steer) ? std::clamp(c.steer, -1.0f, 1.0f) : 0.0f;
  c.throttle = clamp01(c.throttle);
  c.brake = clamp01(c.brake);
  c.handbrake = clamp01(c.handbrake);

  // Less lock at speed keeps a tall truck on its wheels in a fast bend.
  const float speedShare = std::clamp(speedKmh / std::max(settings_.maxspeed, 1.0f), 0.0f, 1.0f);
  // With a maximum of 40 degrees and a factor of 0.5, half of the top speed leaves 30 degrees.
  const float maxAngle =
      settings_.maxSteerAngle * (1.0f + (settings_.highSpeedSteerFactor - 1.0f) * speedShare);
  // The wheels turn by a limited angle per step, so a key press does not snap them to full lock:
  // speed 2, 40 degrees and a step of 0.02 s allow 1.6 degrees.
  const float stepAngle = settings_.steerSpeed * settings_.maxSteerAngle * dt;
  steerAngle_ += std::clamp(c.steer * maxAngle - steerAngle_, -stepAngle, stepAngle);

  // The brake pedal brakes while rolling forward and reverses from a standstill, as in arcade driving.
  float drive = 0.0f, brake = 0.0f;
  bool reverse = false;
  if (c.throttle > 0.0f) {
    // Throttle while rolling backward faster than 1 m/s brakes first; the drive comes in once the
    // car has slowed.
    if (forwardSpeed < -1.0f)
      brake = c.throttle;
    else
      drive = c.throttle;
  }
  if (c.brake > 0.0f) {
    if (forwardSpeed > 1.0f)
      brake = std::max(brake, c.brake);
    else if (c.throttle <= 0.0f) {
      drive = c.brake;
      reverse = true;
    }
  }
  // The brakes still work with the engine off.
  if (!c.engineRunning) drive = 0.0f;

  float radius = 0.0f;
  int driven = 0, handbraked = 0;
  for (const WheelSettings& w : settings_.wheels) {
    if (w.driven) {
      radius += w.radius;
      ++driven;
    }
    if (w.handbrake) ++handbraked;
  }
  // The average radius of the driven wheels turns speed into rpm and torque into force. The
  // fallback avoids a division by zero; without driven wheels no force is made anyway.
  radius = driven ? radius / static_cast<float>(driven) : 0.5f;
  // Taken from the car's speed, not from wheel spin: 10 m/s on 0.5 m wheels is 20 rad/s, about 191
  // rpm.
  const float wheelRpm = std::abs(forwardSpeed) / radius * kRadPerSecToRpm;
  if (reverse)
    gear_ = -1;
  else if (gear_ < 1)
    gear_ = 1;
  shiftTimer_ -= dt;
  // One gear at a time, then 0.4 seconds of rest, so the box does not hunt between two gears when
  // the rpm jumps after a shift.
  if (gear_ >= 1 && shiftTimer_ <= 0.0f) {
    const float rpmHere = wheelRpm * GearRatio(gear_) * settings_.finalRatio;
    if (rpmHere > settings_.shiftUpRpm && gear_ < static_cast<int>(settings_.gearRatios.size())) {
      ++gear_;
      shiftTimer_ = 0.4f;
    } else if (rpmHere < settings_.shiftDownRpm && gear_ > 1) {
      --gear_;
      shiftTimer_ = 0.4f;
    }
  }
  const float ratio = GearRatio(gear_);
  // Held at idle when the car stands still, so TorqueAt still has torque to pull away with.
  rpm_ = c.engineRunning ? std::max(settings_.idleRpm, wheelRpm * ratio * settings_.finalRatio) : 0.0f;

  float force = 0.0f;
  if (drive > 0.0f && rpm_ < settings_.maxRpm && driven > 0) {
    // Torque of 1000 through ratios 3 and 4 at an efficiency of 0.8 on a 0.5 m radius gives 19200
    // N at full drive.
    force = TorqueAt(rpm_) * ratio * settings_.finalRatio * settings_.drivetrainEfficiency / radius * drive;
    // Ease off over the last few km/h so the top speed is held instead of overshot.
    const float limit = reverse ? settings_.maxspeed * 0.3f : settings_.maxspeed;
    // For a limit of 100 the band is 4 km/h wide: 98 leaves half the force and 100 or more leaves
    // none. Reverse tops out at 30 percent of maxspeed.
    force *= std::clamp((limit - speedKmh) / std::max(limit * 0.04f, 1.0f), 0.0f, 1.0f);
    if (reverse) force = -force;
  }

  const int wheels = static_cast<int>(settings_.wheels.size());
  const float weightShare = b->settings.mass * 9.81f / static_cast<float>(wheels);
  for (int i = 0; i < wheels; ++i) {
    const WheelSettings& w = settings_.wheels[static_cast<std::size_t>(i)];
    float engine = w.driven ? force / static_cast<float>(driven) : 0.0f;
    // Bullet takes the brake as the largest impulse per step that the wheel may resist rolling with.
    float brakeImpulse = brake * settings_.brakeForce / static_cast<float>(wheels) * dt;
    if (w.handbrake && handbraked > 0)
      brakeImpulse += c.handbrake * settings_.handbrakeForce / static_cast<float>(handbraked) * dt;
    // Bullet's wheel friction looks at the brake only when the engine force is zero, so a braked
    // wheel must not be driven as well.
    if (brakeImpulse > 0.0f) engine = 0.0f;
    // A coasting wheel gets a small brake in place of rolling drag, scaled by its share of the
    // car's weight, so the car slows down by itself.
    if (brakeImpulse <= 0.0f && engine == 0.0f) brakeImpulse = settings_.rollingResistance * weightShare * dt;
    vehicle_->applyEngineForce(engine, i);
    vehicle_->setBrake(brakeImpulse, i);
    vehicle_->setSteeringValue(w.steered ? glm::radians(steerAngle_) : 0.0f, i);
  }
  // The car is updated before the step rather than as a world action after it: its suspension
  // impulses then meet gravity in the same integration, and a parked car reads as standing still.
  vehicle_->updateVehicle(dt);
  // Saved straight after the update, while the flags still describe this step; State relies on
  // this copy.
  contacts_.resize(static_cast<std::size_t>(wheels));
  for (int i = 0; i < wheels; ++i)
    contacts_[static_cast<std::size_t>(i)] = vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
}

// Speed is in km/h and forwardSpeed in m/s, negative when rolling backward. If the chassis is
// gone, a default state without wheels is returned.
VehicleState RaycastCar::State() const {
  VehicleState s;
  const BodyRecord* b = world_.Body(chassis_);
  if (!b) return s;
  const btRigidBody& rb = *b->solid;
  s.speed = rb.getLinearVelocity().length() * 3.6f;
  s.forwardSpeed = rb.getLinearVelocity().dot(rb.getWorldTransform().getBasis().getColumn(2));
  s.rpm = rpm_;
  s.gear = gear_;
  s.steerAngle = steerAngle_;
  // Wheels added since the last step have no saved contact yet and read as not grounded.
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    // Updating the wheel's transform clears Bullet's contact flag; the step's own copy is kept.
    const bool grounded =
        static_cast<std::size_t>(i) < contacts_.size() && contacts_[static_cast<std::size_t>(i)];
    vehicle_->updateWheelTransform(i, true);
    const btWheelInfo& w = vehicle_->getWheelInfo(i);
    s.wheels.push_back(
        {ToGlm(w.m_worldTransform.getOrigin()), ToGlm(w.m_worldTransform.getRotation()), grounded});
  }
  return s;
}

// ---------------------------------------------------------------------------------------------------

VehicleId PhysicsWorld::CreateVehicle(BodyId chassis, const VehicleSettings& settings) {
  BodyRecord* b = impl_->Body(chassis);
  if (!b) return {};
  // Engine, brake and suspension act through impulses, which move only a dynamic body.
  if (b->settings.type != BodyType::Dynamic) {
    impl_->Report(b->settings.userData, kProblemMass, "a car needs a dynamic body; no car created");
    return {};
  }
  return impl_->vehicles.Insert<VehicleId>(std::make_unique<RaycastCar>(*impl_, chassis, settings));
}

// Removes only the car; its chassis body stays in the world and may sleep again.
void PhysicsWorld::DestroyVehicle(VehicleId vehicle) {
  if (impl_->vehicles.Get(vehicle)) impl_->vehicles.Erase(vehicle.index);
}

void PhysicsWorld::SetVehicleSettings(VehicleId vehicle, const VehicleSettings& settings) {
  if (RaycastCar* car = impl_->vehicles.Get(vehicle)) car->SetSettings(settings);
}

// Points into the car itself, so the pointer must not be used after DestroyVehicle.
const VehicleSettings* PhysicsWorld::vehicleSettings(VehicleId vehicle) const {
  const RaycastCar* car = impl_->vehicles.Get(vehicle);
  return car ? &car->settings() : nullptr;
}

// Controls may hold any value, since BeforeStep clamps its own copy and reads NaN as 0.
void PhysicsWorld::SetVehicleControls(VehicleId vehicle, const VehicleControls& controls) {
  if (RaycastCar* car = impl_->vehicles.Get(vehicle)) car->SetControls(controls);
}

VehicleState PhysicsWorld::vehicleState(VehicleId vehicle) const {
  const RaycastCar* car = impl_->vehicles.Get(vehicle);
  return car ? car->State() : VehicleState{};
}

}  // namespace fc
