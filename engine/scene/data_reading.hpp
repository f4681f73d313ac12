#pragma once

#include <cmath>
#include <limits>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/scene/template.hpp"

namespace fc {

// Small readers shared by the engine's data files (scenes, templates, animator controllers).

// Records where the data went wrong and answers false, so a reader can `return DataFail(...)`.
inline bool DataFail(DataError& error, const std::string& file, const std::string& pointer,
                     const std::string& message) {
  error = {file, pointer, message};
  return false;
}

// An array of exactly three numbers.
inline bool ReadVec3(const nlohmann::json& j, glm::vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    // A number past a float's range would become infinity and poison every position it reaches.
    if (!j[i].is_number()) return false;
    const double d = j[i].get<double>();
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
      return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

}  // namespace fc
