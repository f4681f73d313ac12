/*
 * Keeps the player's key moves as a JSON object in the preference store and hands the next pressed
 * key to a waiting callback. Nothing is cached: each lookup parses the stored text again, and Move
 * reads the whole table, changes one entry and writes it all back. Capture state lives only in
 * taken_, which is emptied before the callback runs.
 */
#include "engine/input/key_remap.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.hpp"
#include "engine/storage/preference_store.hpp"

namespace fc {

KeyRemap::KeyRemap(Runtime& engine) : engine_(engine) {}

KeyRemap& KeyRemap::Of(Runtime& engine) {
  if (KeyRemap* existing = engine.GetSystem<KeyRemap>()) return *existing;
  return *engine.AddSystem<KeyRemap>(engine);
}

bool KeyRemap::SameKey(std::string_view a, std::string_view b) {
  // The four-iterator form compares lengths too, so "Left" does not match "Left Shift". The
  // unsigned char parameters keep std::tolower within the range it is defined for.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string KeyRemap::Write(const std::map<std::string, std::string>& moves) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [from, to] : moves) j[from] = to;
  return j.dump();
}

std::map<std::string, std::string> KeyRemap::Read(std::string_view text) {
  std::map<std::string, std::string> moves;
  // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
  // ends as an empty table.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return moves;
  for (const auto& [from, to] : j.items())
    if (to.is_string() && !from.empty() && !to.get<std::string>().empty())
      moves[from] = to.get<std::string>();
  return moves;
}

std::map<std::string, std::string> KeyRemap::Moves() const {
  return Read(engine_.prefs().GetString(kPreferenceKey));
}

std::string KeyRemap::KeyFor(std::string_view defaultKey) const {
  const auto moves = Moves();
  // The lookup is exact and a single step: with W moved to T and T moved to G, W gives T, not G.
  auto it = moves.find(std::string(defaultKey));
  return it == moves.end() ? std::string(defaultKey) : it->second;
}

void KeyRemap::Move(std::string_view defaultKey, std::string_view key) {
  auto moves = Moves();
  if (defaultKey == key)
    moves.erase(std::string(defaultKey));
  else
    moves[std::string(defaultKey)] = std::string(key);
  Store(moves);
}

void KeyRemap::Reset() {
  Store({});
}

void KeyRemap::Store(const std::map<std::string, std::string>& moves) {
  // A failed write is kept for the run and retried by the store; the player's keys work meanwhile.
  if (moves.empty())
    (void)engine_.prefs().DeleteKey(kPreferenceKey);
  else
    (void)engine_.prefs().SetString(kPreferenceKey, Write(moves));
}

void KeyRemap::Capture(std::function<void(const std::string&)> taken) {
  CancelCapture();
  taken_ = std::move(taken);
}

void KeyRemap::CancelCapture() {
  // Moved out first: the callback may start the next capture.
  if (auto taken = std::exchange(taken_, nullptr)) taken("");
}

void KeyRemap::Take(std::string_view key) {
  // Emptying taken_ first lets the callback call Capture again without its new request being
  // overwritten.
  auto taken = std::exchange(taken_, nullptr);
  if (!taken) return;
  taken(SameKey(key, kCancelKey) ? std::string() : std::string(key));
}

}  // namespace fc
