#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/runtime/engine_system.hpp"

namespace fc {

class Runtime;

// The player's own keys: a key or gamepad button that now does what another one does in the bindings
// file ("W" moved to "T": T drives forward and W does nothing). The moves are kept in the preference
// store as one text under kPreferenceKey, so they survive a restart and go with the store's other
// values when it is erased; KeyBindings applies them whenever that text changes.
//
// A settings screen asks for the next key with Capture: that press goes to it instead of the game.
class KeyRemap final : public EngineSystem {
 public:
  static constexpr const char* kPreferenceKey = "keyRemap";
  // Cancels a capture rather than being taken.
  static constexpr const char* kCancelKey = "Escape";

  explicit KeyRemap(Runtime& engine);
  static KeyRemap& Of(Runtime& engine);

  // Default key -> the key that does its work now, as SDL spells them ("Left Shift", "Pad A"). A
  // stored text that is not such a table counts as no moves.
  std::map<std::string, std::string> Moves() const;
  // The key that does what defaultKey does in the file: itself unless moved.
  std::string KeyFor(std::string_view defaultKey) const;
  // Moves what defaultKey does to key; moving it back to itself removes the move. Stored at once.
  void Move(std::string_view defaultKey, std::string_view key);
  // Every key back to the file's bindings.
  void Reset();

  // The next key or button pressed goes to `taken` (with its name) instead of the game; Escape, or a
  // second Capture, cancels with an empty name.
  void Capture(std::function<void(const std::string&)> taken);
  void CancelCapture();
  bool capturing() const { return static_cast<bool>(taken_); }
  // A press while capturing (KeyBindings calls it).
  void Take(std::string_view key);

  // Key names match without regard to case, as in the bindings file.
  static bool SameKey(std::string_view a, std::string_view b);
  // The moves as stored and as read back; names keep SDL's spelling.
  static std::string Write(const std::map<std::string, std::string>& moves);
  static std::map<std::string, std::string> Read(std::string_view text);

 private:
  void Store(const std::map<std::string, std::string>& moves);

  Runtime& engine_;
  std::function<void(const std::string&)> taken_;
};

}  // namespace fc
