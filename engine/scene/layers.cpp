/*
 * Keeps one table of 32 layer names, built on first use, behind every lookup, rename and mask.
 */
#include "engine/scene/layers.hpp"

namespace fc {

std::array<std::string, Layers::kCount>& Layers::Names() {
  static std::array<std::string, kCount> names = [] {
    std::array<std::string, kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

int Layers::NameToLayer(std::string_view name) {
  auto& names = Names();
  // Unnamed slots are skipped, so an empty name gives -1 rather than the first free slot; among
  // duplicates the lowest index wins.
  for (int i = 0; i < kCount; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  // Static because the caller gets a reference that must outlive the call.
  static const std::string none;
  return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // Unknown names add no bit; by default "Water" and "UI" give 16 | 32 = 48.
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

void Layers::ResetToDefaults() {
  auto& names = Names();
  // Empties the slots not assigned below, such as 3.
  names.fill({});
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
}

}  // namespace fc
