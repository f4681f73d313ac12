#pragma once

#include <memory>
#include <thread>

#include "engine/runtime/engine_system.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/ad_screen.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/services/ad_types.hpp"
#include "engine/services/notification_thread.hpp"

namespace fc {

class Runtime;

// The two ad networks of this build, both stand-ins that behave like the real ones (the engine's own
// ad service, addressed by placements, and a second network with banner, interstitial and rewarded
// ads), the full-screen slot they share, and the thread they notify on.
//
// Each frame, at the input (docs/frame-order.md): loads and videos due by now finish and their
// notifications go out, on the notification thread by default (as the SDKs do) or on the main thread.
// Notifications from the other thread run while the frame goes on; the frame waits for them before the
// main thread takes its hand-overs, so each reward lands at the same frame on any machine and a headless
// run repeats. While a video is on screen the app counts as covered
// (Time::SetPaused): game time stands still and the listener is silent; the game's UI draws the video.
class AdServices final : public EngineSystem {
 public:
  explicit AdServices(Runtime& engine);
  ~AdServices() override;

  // The running engine's ad services, or nullptr.
  static AdServices* Current();

  AdService& engineService() { return engineService_; }
  AdNetwork& network() { return network_; }
  AdScreen& screen() { return screen_; }
  AdServiceSettings& settings() { return settings_; }

  // Both networks: how the next rewarded videos end unless the viewer closes them.
  void SetRewardOutcome(RewardOutcome outcome);
  void SetNotifyThread(AdNotifyThread thread) { notifyThread_ = thread; }
  AdNotifyThread notifyThread() const { return notifyThread_; }
  // The thread that other-thread notifications come from; the default id before the first one.
  std::thread::id notificationThreadId() const { return notifier_.id(); }

  void OnFrameBegin() override;
  void OnHandOver() override;

 private:
  Runtime& engine_;
  AdServiceSettings settings_;
  AdScreen screen_;
  AdService engineService_;
  AdNetwork network_;
  NotificationThread notifier_;
  AdNotifyThread notifyThread_ = AdNotifyThread::Other;
  double lastAdvance_ = 0.0;
  bool covering_ = false;
};

}  // namespace fc
