#include "engine/scene/object.hpp"

#include <cassert>
#include <vector>

#include "engine/core/value.hpp"

namespace fc {

namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

// The table lives for the process: objects of every engine instance share it, and slot 0 stays empty so
// that a zero handle is always null. It is never destroyed, so that an engine held by a static (a fuzzer's,
// a test's) can still release its objects while the process exits.
struct HandleTable {
  std::vector<Slot> slots{1};
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
};

std::string NameOfHandle(ObjectHandle handle) {
  Object* o = Object::Resolve(handle);
  return o ? o->DisplayName() : "none";
}

HandleTable& Table() {
  static HandleTable& table = *[] {
    // Values that hold a handle print the object's name; the value type sits below the objects.
    SetHandleNamer(&NameOfHandle);
    return new HandleTable{};
  }();
  return table;
}

}  // namespace

Object::Object() {
  HandleTable& t = Table();
  uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  Slot& slot = t.slots[index];
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  slot.object = this;
  handle_ = {index, slot.generation};
  ++t.live;
}

Object::~Object() {
  HandleTable& t = Table();
  Slot& slot = t.slots[handle_.index];
  assert(slot.object == this && "object handle table out of step");
  slot.object = nullptr;
  t.freeSlots.push_back(handle_.index);
  --t.live;
}

Object* Object::Resolve(ObjectHandle handle) {
  if (handle.IsNull()) return nullptr;
  HandleTable& t = Table();
  if (handle.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() {
  return Table().live;
}

}  // namespace fc
