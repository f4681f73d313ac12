#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ad_types.hpp"

namespace fc {

class AdScreen;
class EventLog;

enum class AdShowResult { Finished, Skipped, Failed };

// What the engine's ad service tells its listeners. Called on the thread the services notify on
// (AdServices::SetNotifyThread): a listener that touches game state hands the work to the main thread.
class AdServiceListener {
 public:
  virtual ~AdServiceListener() = default;
  virtual void OnAdsReady(const std::string& /*placement*/) {}
  virtual void OnAdsError(const std::string& /*message*/) {}
  virtual void OnAdsStart(const std::string& /*placement*/) {}
  virtual void OnAdsFinish(const std::string& placement, AdShowResult result) = 0;
};

// The engine's own ad service, addressed by placement names, standing in for a real network: after
// Initialize each placement loads on real time, a shown ad covers the screen and the placement loads
// again when it is over. Placements stand for the service's dashboard and are added before use. Every
// call comes from the main thread.
class AdService {
 public:
  AdService(AdScreen& screen, EventLog& events, const AdServiceSettings& settings);

  void AddPlacement(const std::string& placement, AdKind kind);
  void Initialize(const std::string& gameId);
  bool isInitialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }

  // Held weakly: a listener that is gone hears nothing. A notification being delivered keeps its
  // listener alive until it returns.
  void AddListener(const std::shared_ptr<AdServiceListener>& listener);
  void RemoveListener(const std::shared_ptr<AdServiceListener>& listener);

  bool IsReady(const std::string& placement) const;
  // Shows the placement's ad if it is ready; otherwise an error notification and nothing on screen.
  void Show(const std::string& placement);

  void SetFill(AdFill fill);
  void SetRewardOutcome(RewardOutcome outcome) { rewardOutcome_ = outcome; }

  // Engine use, once a frame on the main thread: finishes loads due by `now` (real seconds) and moves
  // the notifications due into `out`, to be delivered on the notification thread.
  void Advance(double now, std::vector<std::function<void()>>& out);

 private:
  enum class State { Idle, Loading, Ready, NoFill, Showing };
  struct Placement {
    AdKind kind = AdKind::Interstitial;
    State state = State::Idle;
    double readyAt = 0.0;
  };
  void StartLoad(Placement& p);
  void Notify(std::function<void(AdServiceListener&)> call);
  void Ended(const std::string& placement, AdVideoEnd how);

  AdScreen& screen_;
  EventLog& events_;
  const AdServiceSettings& settings_;
  std::map<std::string, Placement> placements_;
  std::vector<std::weak_ptr<AdServiceListener>> listeners_;
  std::vector<std::function<void(AdServiceListener&)>> pending_;
  std::string gameId_;
  bool initialized_ = false;
  AdFill fill_ = AdFill::Normal;
  RewardOutcome rewardOutcome_ = RewardOutcome::Finish;
  double now_ = 0.0;
};

}  // namespace fc
