#include "engine/services/ad_services.hpp"

#include "engine/runtime/runtime.hpp"

namespace fc {

AdServices::AdServices(Runtime& engine)
    : engine_(engine),
      engineService_(screen_, engine.events(), settings_),
      network_(screen_, engine.events(), settings_) {}

AdServices::~AdServices() {
  // Notifications under way finish before the networks they came from go.
  notifier_.Wait();
}

AdServices* AdServices::Current() {
  Runtime* engine = Runtime::Current();
  return engine ? engine->GetSystem<AdServices>() : nullptr;
}

void AdServices::SetRewardOutcome(RewardOutcome outcome) {
  engineService_.SetRewardOutcome(outcome);
  network_.SetRewardOutcome(outcome);
}

void AdServices::OnFrameBegin() {
  // Real time as the last frame left it; the video's clock and the loads follow it.
  const double now = engine_.time().unscaledTime();
  screen_.Advance(now - lastAdvance_);
  lastAdvance_ = now;

  std::vector<std::function<void()>> notifications;
  engineService_.Advance(now, notifications);
  network_.Advance(now, notifications);
  if (notifyThread_ == AdNotifyThread::Main) {
    for (auto& n : notifications) n();
  } else {
    notifier_.Send(std::move(notifications));
  }

  const bool covering = screen_.video() != nullptr;
  if (covering != covering_) engine_.time().SetPaused(covering);
  covering_ = covering;
}

void AdServices::OnHandOver() {
  // What the notifications post must be in the queue before it runs, or a busy machine would see a
  // reward a frame later than an idle one.
  notifier_.Wait();
}

}  // namespace fc
