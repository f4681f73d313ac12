#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace fc {

// Listeners that game code attaches to a widget event (a button's click, a slider's change). A listener
// may add or remove listeners while the event runs: the run goes over the listeners present when it
// started, skipping any removed on the way.
template <class... Args>
class UiAction {
 public:
  // Returns an id for RemoveListener.
  int AddListener(std::function<void(Args...)> listener) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  bool RemoveListener(int id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    // A copy, because a listener may change the list or even remove itself while it runs.
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (Contains(e.id)) e.listener(args...);
  }

 private:
  struct Entry {
    int id;
    std::function<void(Args...)> listener;
  };
  bool Contains(int id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
  }

  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace fc
