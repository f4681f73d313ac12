#pragma once

#include <cstdint>

namespace fc {

// Names one engine object (scene object or component) for as long as it lives. The generation makes a
// handle to a destroyed object resolve to nothing even after its slot is reused.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNull() const { return generation == 0; }
  bool operator==(const ObjectHandle&) const = default;
};

}  // namespace fc
