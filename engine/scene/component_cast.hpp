#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/component.hpp"

namespace fc {

// A dynamic_cast that fails compares type names letter by letter, and searches ask every component of a
// scene "are you a T?": that was most of a headless mission's time. Each thread remembers, per wanted
// type, which concrete component types are one and which are not, so only the casts that succeed are
// made. An entry is the address of the concrete type's type_info (never reused while the program runs)
// with its lowest bit set when the cast succeeds; a full table just casts.
template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return component;
  } else {
    constexpr std::size_t kSlots = 128;
    constexpr std::size_t kMostKept = kSlots * 3 / 4;
    thread_local std::array<std::uintptr_t, kSlots> known{};
    thread_local std::size_t kept = 0;
    if (!component) return nullptr;
    // Named first: GCC 12 takes the static type for typeid inside a reinterpret_cast in a template.
    const std::type_info& type = typeid(*component);
    const auto key = reinterpret_cast<std::uintptr_t>(&type);
    std::size_t slot = static_cast<std::size_t>((key >> 4) * 0x9E3779B97F4A7C15ull >> 57);
    while (known[slot] != 0) {
      if ((known[slot] & ~std::uintptr_t{1}) == key)
        return (known[slot] & 1) ? dynamic_cast<T*>(component) : nullptr;
      slot = (slot + 1) % kSlots;
    }
    T* cast = dynamic_cast<T*>(component);
    if (kept < kMostKept) {
      known[slot] = key | (cast ? 1 : 0);
      ++kept;
    }
    return cast;
  }
}

}  // namespace fc
