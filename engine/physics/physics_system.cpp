/*
 * Mirrors enabled colliders, rigid bodies and characters into a PhysicsWorld and carries changes
 * both ways. Components register through Add and leave through Remove; in between, each keeps the
 * settings last sent and the transform change count last seen, so that just the differences are
 * passed on. A step pushes game changes into the world, simulates, writes poses back, then
 * delivers contacts. The world knows components by a 64-bit key, and known_ turns that key back
 * into objects, keeping entries of removed components until a delivery has passed so their final
 * events still find a receiver.
 */
#include "engine/physics/physics_system.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/log.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"

namespace fc {

namespace {

bool Near(glm::vec3 a, glm::vec3 b) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-5f)));
}
// The absolute value makes q and -q, which are the same rotation, compare equal.
bool Near(glm::quat a, glm::quat b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f;
}

// Whether a collider needs rebuilding; poses compare with a tolerance because a child's pose relative to
// its moving body is recomputed every step and wobbles in the last bits.
bool SameCollider(const ColliderSettings& a, const ColliderSettings& b) {
  return a.kind == b.kind && a.size == b.size && a.radius == b.radius && a.height == b.height &&
         a.mesh == b.mesh && a.center == b.center && a.isTrigger == b.isTrigger && a.layer == b.layer &&
         Near(a.scale, b.scale) && Near(a.position, b.position) && Near(a.rotation, b.rotation);
}

bool SameCharacter(const CharacterSettings& a, const CharacterSettings& b) {
  return a.radius == b.radius && a.height == b.height && a.center == b.center &&
         a.stepOffset == b.stepOffset && a.slopeLimit == b.slopeLimit && a.skinWidth == b.skinWidth &&
         a.layer == b.layer;
}

// Fills the gap with the last entry, so removal shifts nothing but changes the order: dropping B
// from A, B, C, D leaves A, D, C.
template <class T>
void Forget(std::vector<Ref<T>>& list, const T* item) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r.get() == item; });
  if (it != list.end()) {
    *it = list.back();
    list.pop_back();
  }
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
  // The world names the object at fault by its key; an unknown or dead one is logged as "an
  // object".
  world_.SetProblemReporter([this](std::uint64_t user, const std::string& message) {
    auto it = known_.find(user);
    GameObject* go = it != known_.end() ? it->second.object.get() : nullptr;
    LogError("physics", (go ? "\"" + go->name + "\"" : std::string("an object")) + ": " + message);
  });
}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Find() {
  Runtime* e = Runtime::Current();
  return e ? e->GetSystem<PhysicsSystem>() : nullptr;
}

PhysicsSystem& PhysicsSystem::Require() {
  Runtime* e = Runtime::Current();
  assert(e && "physics components need a running engine");
  if (PhysicsSystem* p = e->GetSystem<PhysicsSystem>()) return *p;
  return *e->AddSystem<PhysicsSystem>();
}

// Packs the index above the generation: index 3, generation 2 gives 0x0000000300000002. An object
// in the same slot with another generation therefore gets another key.
std::uint64_t PhysicsSystem::KeyOf(const Object& o) {
  return (static_cast<std::uint64_t>(o.handle().index) << 32) | o.handle().generation;
}

Collider* PhysicsSystem::ColliderFor(std::uint64_t userData) const {
  auto it = known_.find(userData);
  return it != known_.end() ? it->second.collider.get() : nullptr;
}

Rigidbody* PhysicsSystem::BodyFor(const Collider& c) const {
  if (c.IsCharacter()) return nullptr;
  // Starts at the collider's own object, so the nearest registered body wins; one that is not
  // registered is passed over and the search goes on upward.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->registered_) return rb;
  return nullptr;
}

ColliderSettings PhysicsSystem::Wanted(const Collider& c, const Rigidbody* rb) const {
  ColliderSettings s;
  c.FillShape(s);
  s.isTrigger = c.isTrigger;
  s.layer = c.gameObject().layer;
  s.userData = KeyOf(c);
  const Transform& t = c.transform();
  s.scale = t.lossyScale();
  if (rb) {
    const Transform& bt = rb->transform();
    // Turns a world pose into body space: with the body at (10, 0, 0) turned 90 degrees about Y
    // and the collider at (10, 0, -1), the position is (1, 0, 0). Without a body it stays zero,
    // since the collider's static body carries the pose.
    const glm::quat inv = glm::inverse(bt.rotation());
    s.position = inv * (t.position() - bt.position());
    s.rotation = inv * t.rotation();
  }
  return s;
}

void PhysicsSystem::Attach(Collider& c) {
  Transform& t = c.transform();
  // Recorded before the world calls, so a problem reported while the shape is created can already
  // name its object.
  Known& k = known_[KeyOf(c)];
  k.collider = &c;
  k.object = &c.gameObject();
  k.bodyObject = nullptr;
  if (c.IsCharacter()) {
    auto& cc = static_cast<CharacterController&>(c);
    CharacterSettings cs = cc.Wanted();
    cs.userData = KeyOf(c);
    cc.character_ = world_.CreateCharacter(cs, t.position());
    cc.appliedCharacter_ = cs;
    c.id_ = world_.characterCollider(cc.character_);
    c.seenChange_ = t.worldChangeCount();
    return;
  }
  Rigidbody* rb = BodyFor(c);
  ColliderSettings s = Wanted(c, rb);
  if (rb) {
    c.attached_ = rb;
    if (&rb->gameObject() != &c.gameObject()) k.bodyObject = &rb->gameObject();
    c.id_ = world_.AddCollider(rb->body_, s);
  } else {
    BodySettings b;
    b.type = BodyType::Static;
    b.position = t.position();
    b.rotation = t.rotation();
    b.layer = c.gameObject().layer;
    b.userData = KeyOf(c);
    c.ownBody_ = world_.CreateBody(b);
    c.id_ = world_.AddCollider(c.ownBody_, s);
  }
  c.applied_ = s;
  c.seenChange_ = t.worldChangeCount();
}

// Undoes Attach in the world but leaves registered_, the list and known_ alone, so a collider can
// be detached and attached again when its body changes.
void PhysicsSystem::Detach(Collider& c) {
  if (c.IsCharacter()) {
    auto& cc = static_cast<CharacterController&>(c);
    world_.DestroyCharacter(cc.character_);
    cc.character_ = {};
  } else if (c.ownBody_) {
    world_.DestroyBody(c.ownBody_);
  } else {
    world_.RemoveCollider(c.id_);
  }
  c.id_ = {};
  c.ownBody_ = {};
  c.attached_ = nullptr;
}

void PhysicsSystem::Add(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  std::erase(retired_, KeyOf(c));
  colliders_.push_back(&c);
  Attach(c);
}

void PhysicsSystem::Remove(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  Detach(c);
  Forget(colliders_, &c);
  // known_ keeps the entry until Deliver, which still needs it for the end and exit events this
  // removal may cause.
  retired_.push_back(KeyOf(c));
}

void PhysicsSystem::Refresh(Collider& c) {
  if (c.registered_) SyncCollider(c);
}

void PhysicsSystem::Add(Rigidbody& rb) {
  if (rb.registered_) return;
  rb.registered_ = true;
  std::erase(retired_, KeyOf(rb));
  BodySettings b = rb.Wanted();
  b.position = rb.transform().position();
  b.rotation = rb.transform().rotation();
  b.userData = KeyOf(rb);
  known_[KeyOf(rb)] = Known{nullptr, &rb.gameObject(), nullptr};
  rb.body_ = world_.CreateBody(b);
  rb.applied_ = b;
  rb.seenChange_ = rb.transform().worldChangeCount();
  bodies_.push_back(&rb);
  // Colliders already there as static shapes now move with the body.
  std::vector<Collider*> moving;
  // BodyFor sees this body because registered_ is already set; a collider carried by a farther
  // ancestor's body moves over too.
  for (const Ref<Collider>& ref : colliders_)
    if (Collider* c = ref.get(); c && !c->IsCharacter() && BodyFor(*c) == &rb && c->attached_.get() != &rb)
      moving.push_back(c);
  for (Collider* c : moving) {
    Detach(*c);
    Attach(*c);
  }
}

void PhysicsSystem::Remove(Rigidbody& rb) {
  if (!rb.registered_) return;
  // Cleared first so that BodyFor passes over this body when the carried colliders are attached
  // again below; they must leave before DestroyBody.
  rb.registered_ = false;
  std::vector<Collider*> carried;
  for (const Ref<Collider>& ref : colliders_)
    if (Collider* c = ref.get(); c && c->attached_.get() == &rb) carried.push_back(c);
  // Colliders that stay active fall back to static shapes (or a parent's body); the rest wait for
  // their own disable step, which finds nothing left to do.
  for (Collider* c : carried) {
    Detach(*c);
    if (c->isActiveAndEnabled()) Attach(*c);
  }
  world_.DestroyBody(rb.body_);
  rb.body_ = {};
  Forget(bodies_, &rb);
  retired_.push_back(KeyOf(rb));
}

// Calls a setter per changed field: raising mass from 1 to 5 calls SetMass alone. Position and
// rotation aren't compared here, since poses travel through PreStep.
void PhysicsSystem::SyncSettings(Rigidbody& rb) {
  if (!rb.registered_) return;
  BodySettings w = rb.Wanted();
  BodySettings& a = rb.applied_;
  if (w.type != a.type) world_.SetBodyType(rb.body_, w.type);
  if (w.mass != a.mass) world_.SetMass(rb.body_, w.mass);
  if (w.drag != a.drag) world_.SetDrag(rb.body_, w.drag);
  if (w.angularDrag != a.angularDrag) world_.SetAngularDrag(rb.body_, w.angularDrag);
  if (w.useGravity != a.useGravity) world_.SetUseGravity(rb.body_, w.useGravity);
  if (w.constraints != a.constraints) world_.SetConstraints(rb.body_, w.constraints);
  if (w.layer != a.layer) world_.SetBodyLayer(rb.body_, w.layer);
  a.type = w.type;
  a.mass = w.mass;
  a.drag = w.drag;
  a.angularDrag = w.angularDrag;
  a.useGravity = w.useGravity;
  a.constraints = w.constraints;
  a.layer = w.layer;
}

void PhysicsSystem::SyncCharacter(CharacterController& cc) {
  CharacterSettings cs = cc.Wanted();
  cs.userData = KeyOf(cc);
  if (!SameCharacter(cs, cc.appliedCharacter_)) {
    world_.UpdateCharacter(cc.character_, cs);
    cc.appliedCharacter_ = cs;
  }
  Transform& t = cc.transform();
  if (t.worldChangeCount() != cc.seenChange_) {
    // Only a new place is a teleport, which drops the character's footing; a walker who turns (the
    // firefighter looks about every step) stays on his feet, or he could never climb a kerb.
    if (glm::distance(t.position(), world_.characterPosition(cc.character_)) > 1e-4f)
      world_.SetCharacterPosition(cc.character_, t.position());
    cc.seenChange_ = t.worldChangeCount();
  }
}

void PhysicsSystem::SyncCollider(Collider& c) {
  if (c.IsCharacter()) {
    SyncCharacter(static_cast<CharacterController&>(c));
    return;
  }
  Transform& t = c.transform();
  const bool moved = t.worldChangeCount() != c.seenChange_;
  Rigidbody* rb = c.attached_.get();
  ColliderSettings s;
  if (moved) {
    s = Wanted(c, rb);
    if (!rb) world_.SetBodyPose(c.ownBody_, {t.position(), t.rotation()});
  } else {
    // Unmoved: only the editable shape fields can have changed.
    s = c.applied_;
    c.FillShape(s);
    s.isTrigger = c.isTrigger;
    s.layer = c.gameObject().layer;
  }
  // Compared with what was last sent, not with the last step, so slow drift adds up: at 0.000004 a
  // step, the third step reaches 0.000012, passes the 0.00001 tolerance and is sent.
  if (!SameCollider(s, c.applied_)) {
    world_.UpdateCollider(c.id_, s);
    c.applied_ = s;
  }
  c.seenChange_ = t.worldChangeCount();
}

CharacterMoveResult PhysicsSystem::MoveCharacter(CharacterController& cc, glm::vec3 displacement) {
  if (!cc.character_) return {};
  // Brings in a new size or a teleport made since the last sync, so the move starts from where the
  // object is now.
  SyncCharacter(cc);
  CharacterMoveResult r = world_.MoveCharacter(cc.character_, displacement);
  Transform& t = cc.transform();
  t.SetPosition(world_.characterPosition(cc.character_));
  // Marks this write as seen, or the next sync would examine it as a move by game code.
  cc.seenChange_ = t.worldChangeCount();
  return r;
}

void PhysicsSystem::PreStep() {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* rb = bodies_[i].get();
    if (!rb) continue;
    SyncSettings(*rb);
    Transform& t = rb->transform();
    // PostStep records the count after its own write, so a difference here means something else
    // moved the object.
    if (t.worldChangeCount() == rb->seenChange_) continue;
    const Pose pose{t.position(), t.rotation()};
    if (rb->isKinematic)
      world_.MoveKinematic(rb->body_, pose);
    else
      world_.SetBodyPose(rb->body_, pose);
    rb->seenChange_ = t.worldChangeCount();
  }
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    if (Collider* c = colliders_[i].get()) SyncCollider(*c);
}

void PhysicsSystem::PostStep() {
  for (const Ref<Rigidbody>& ref : bodies_) {
    Rigidbody* rb = ref.get();
    // Kinematic bodies take their pose from the transform, and a sleeping body's transform is left
    // alone, so its change count stays put.
    if (!rb || rb->isKinematic || world_.IsSleeping(rb->body_)) continue;
    const Pose pose = world_.bodyPose(rb->body_);
    Transform& t = rb->transform();
    t.SetPositionAndRotation(pose.position, pose.rotation);
    rb->seenChange_ = t.worldChangeCount();
  }
}

void PhysicsSystem::Deliver() {
  Runtime* engine = Runtime::Current();
  std::vector<ContactEvent> events = world_.TakeEvents();
  std::vector<std::uint64_t> forget;
  // Taken up front: keys retired by the handlers below wait for the next delivery, which brings
  // the events their removal causes.
  forget.swap(retired_);
  using Pick = void (*)(const ComponentHooks&, Component&, const Contact&);
  // Indexed by ContactEvent::Kind, so the order must match: TriggerEnter is 2 and picks
  // onTriggerEnter.
  static constexpr Pick kPicks[] = {
      [](const ComponentHooks& h, Component& c, const Contact& k) {
        if (h.onContactBegin) h.onContactBegin(c, k);
      },
      [](const ComponentHooks& h, Component& c, const Contact& k) {
        if (h.onContactEnd) h.onContactEnd(c, k);
      },
      [](const ComponentHooks& h, Component& c, const Contact& k) {
        if (h.onTriggerEnter) h.onTriggerEnter(c, k);
      },
      [](const ComponentHooks& h, Component& c, const Contact& k) {
        if (h.onTriggerExit) h.onTriggerExit(c, k);
      },
  };
  const Known none;
  for (const ContactEvent& e : events) {
    auto ia = known_.find(e.userA);
    auto ib = known_.find(e.userB);
    // Copies: a handler may add colliders and so rehash the table.
    const Known a = ia != known_.end() ? ia->second : none;
    const Known b = ib != known_.end() ? ib->second : none;
    const Pick pick = kPicks[static_cast<int>(e.kind)];
    // Each side sees the normal pointing from the other toward itself and the other's motion relative
    // to its own.
    auto send = [&](const Known& own, const Known& other, glm::vec3 normal, glm::vec3 rel) {
      Contact k;
      k.ownCollider = own.collider;
      k.otherCollider = other.collider;
      k.otherObject = other.object;
      k.points = e.points;
      k.normal = normal;
      k.relativeVelocity = rel;
      k.relativeSpeed = glm::length(rel);
      Ref<GameObject> bodyObject = own.bodyObject;
      if (GameObject* go = own.object.get()) engine->DeliverContact(*go, pick, k);
      // Looked up after the first delivery, whose handlers may have destroyed the object; the
      // second test prevents a double call.
      if (GameObject* bo = bodyObject.get(); bo && bo != own.object.get())
        engine->DeliverContact(*bo, pick, k);
    };
    // With a moving at (3, 0, 0) and b at rest, a is told (-3, 0, 0) and b (3, 0, 0), both at
    // speed 3.
    send(a, b, e.normal, -e.relativeVelocity);
    send(b, a, -e.normal, e.relativeVelocity);
  }
  // A component enabled again since it was retired is known once more and must stay.
  for (std::uint64_t key : forget) {
    auto it = known_.find(key);
    if (it == known_.end()) continue;
    Collider* c = it->second.collider.get();
    // A collider's entry is judged by the collider itself; a body's entry has none, so its object
    // is searched for a registered Rigidbody.
    if (c ? c->registered_
          : !it->second.collider && it->second.object && it->second.object->GetComponent<Rigidbody>() &&
                it->second.object->GetComponent<Rigidbody>()->registered_)
      continue;
    known_.erase(it);
  }
}

// Delivery comes last so that handlers find transforms at their simulated poses; body poses they
// change reach the world in the next PreStep.
void PhysicsSystem::OnPhysicsStep(float dt) {
  PreStep();
  world_.Step(dt);
  PostStep();
  Deliver();
}

}  // namespace fc
