#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class GameObject;
}  // namespace fc

namespace game {

// The player's own arrangement of the on-screen controls: each control moved from the place the game
// gives it and scaled, kept under its own preference key (one text, a new game erases it with the rest).
// It sits beside LeftHandedLayout on the HUD and arranges the same controls; an offset is kept as
// the right-handed layout sees it, so the left-handed switch mirrors the player's arrangement too.
// Applied when the HUD is created, after the mirror; the control sets still show and hide the same
// controls, and the panel transitions scale a control back to its own size (MyUIHelper::RestScale).
class ControlLayout final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<ControlLayout>& r);

  static constexpr const char* kPreferenceKey = "hudLayout";
  static constexpr float kMinScale = 0.6f;
  static constexpr float kMaxScale = 1.6f;
  static constexpr float kScaleStep = 0.1f;
  // A saved offset further than a screen's width or height is cut back to it.
  static constexpr float kMaxOffsetX = 1920.0f;
  static constexpr float kMaxOffsetY = 1080.0f;

  struct Place {
    // Reference pixels, +y up, as the right-handed layout sees it.
    glm::vec2 offset{0.0f};
    float scale = 1.0f;
    bool operator==(const Place&) const = default;
  };

  void OnCreate();

  // Moves the control by `delta` (reference pixels, +y up, as on the screen), keeping its centre on the
  // screen.
  void Move(fc::GameObject& control, glm::vec2 delta);
  // Scales the control by `step` within kMinScale..kMaxScale.
  void Resize(fc::GameObject& control, float step);
  // Every control back to the game's place and size; the saved arrangement goes.
  void Reset();
  // Keeps the arrangement in the preference store (the key goes when nothing is moved).
  void Save() const;
  Place PlaceOf(const fc::GameObject& control) const;
  bool IsArranged(const fc::GameObject& control) const;

  // The saved text and back. Entries that are not [dx, dy, scale] with finite numbers are left out and
  // named in `problems`; values out of range are cut back to it.
  static std::map<std::string, Place> Read(std::string_view text, std::vector<std::string>* problems);
  static std::string Write(const std::map<std::string, Place>& places);

 private:
  const std::vector<fc::Ref<fc::GameObject>>& Controls() const;
  bool Mirrored() const;
  // From the place `from` to `to`: the offset's difference and the new scale.
  void Apply(fc::GameObject& control, const Place& from, const Place& to) const;

  std::map<std::string, Place> places_;
};

}  // namespace game
