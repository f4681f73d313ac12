#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/scene/template.hpp"

namespace fc {

// One pose of one transform at a moment of a clip. Missing parts keep the transform's own value.
struct AnimationKey {
  float time = 0.0f;
  bool hasPosition = false, hasRotation = false, hasScale = false;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees
  glm::vec3 scale{1.0f};
};

// The keys of one transform below the animator's object, by path ("" is the animator's own object).
struct AnimationTrack {
  std::string path;
  std::vector<AnimationKey> keys;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  std::vector<AnimationTrack> tracks;
};

enum class AnimatorParameterType { Int, Bool, Trigger };

// What must hold for a state to be chosen: an integer equal to a value, a bool of a value, a trigger set.
struct AnimatorCondition {
  std::string parameter;
  AnimatorParameterType type = AnimatorParameterType::Int;
  int intValue = 0;
  bool boolValue = true;
};

struct AnimatorState {
  std::string name;
  std::string clip;
  std::vector<AnimatorCondition> conditions;
};

// States and parameters of an animator, read from assets/animations/NAME.json:
//   {"parameters": {"a": "int", "idle": "bool", "shoot": "trigger"},
//    "clips": {"wave": {"length": 2, "loop": true, "tracks": [{"path": "Arm", "keys": [{"t": 0, "rotation":
//    [0,0,0]}]}]}}, "states": [{"name": "Wave", "clip": "wave", "when": {"a": 1}}, {"name": "Rest", "clip":
//    "rest"}]}
// The animator plays the first state whose conditions all hold; a state entered through a trigger
// consumes it, and a clip that does not loop hands over to the chosen state again when it ends.
class AnimatorController {
 public:
  std::string name;
  std::string file;
  std::map<std::string, AnimatorParameterType, std::less<>> parameters;
  std::map<std::string, AnimationClip, std::less<>> clips;
  std::vector<AnimatorState> states;

  static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& j, const std::string& name,
                                                   const std::string& file, DataError& error);
  // Loaded once per name from the assets directory; nullptr (reported once) when missing or broken.
  static std::shared_ptr<const AnimatorController> Load(const std::string& assetsDir,
                                                        const std::string& name);
};

}  // namespace fc
