#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

// An event with no arguments that other components subscribe to in code (the mission start). Listeners
// run in the order they were added; a listener that holds references checks them itself, because the
// event may outlive the object that subscribed.
class GameEvent {
 public:
  int AddListener(std::function<void()> listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Runs a copy of the list, so that a listener may add or remove listeners while it runs.
  void Invoke() const {
    auto copy = listeners_;
    for (auto& [id, listener] : copy) listener();
  }

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

}  // namespace game
