#pragma once

#include <array>
#include <string>
#include <string_view>

namespace fc {

// The 32 named layers that cameras cull by and ray casts mask by. The engine names the first few; the
// project names its own in assets/project.json.
class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr uint32_t kDefaultRaycastMask = ~(1u << 2);  // all but "Ignore Raycast"

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  // A mask with the bits of the named layers.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static void ResetToDefaults();

 private:
  static std::array<std::string, kCount>& Names();
};

}  // namespace fc
