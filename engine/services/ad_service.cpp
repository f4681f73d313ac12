/*
 * Takes named ad placements through loading, showing and loading again, all on the main thread.
 * Show puts a ready placement's video on the shared screen, and the screen's callback leads to
 * Ended, which starts the next load. Listeners are not called directly: Notify queues each call,
 * and Advance wraps the queue into closures for its caller to run. Loads are timed from now_, the
 * time given to the latest Advance, so they finish only while Advance keeps being called.
 */
#include "engine/services/ad_service.hpp"

#include <algorithm>

#include "engine/events/event_log.hpp"
#include "engine/services/ad_screen.hpp"

namespace fc {

namespace {
constexpr const char* kEngineService = "engine";
}

AdService::AdService(AdScreen& screen, EventLog& events, const AdServiceSettings& settings)
    : screen_(screen), events_(events), settings_(settings) {}

void AdService::AddPlacement(const std::string& placement, AdKind kind) {
  Placement& p = placements_[placement];
  p.kind = kind;
  // A placement added before Initialize waits in Idle until Initialize starts it; a later one
  // starts here. Adding a known name again changes its kind and leaves a load under way alone.
  if (initialized_ && p.state == State::Idle) StartLoad(p);
}

void AdService::Initialize(const std::string& gameId) {
  if (initialized_) return;
  initialized_ = true;
  gameId_ = gameId;
  for (auto& [name, p] : placements_) StartLoad(p);
}

void AdService::AddListener(const std::shared_ptr<AdServiceListener>& listener) {
  if (!listener) return;
  // Removing first keeps a listener from being registered twice and hearing everything twice. The
  // same pass drops entries whose listener is gone.
  RemoveListener(listener);
  listeners_.push_back(listener);
}

void AdService::RemoveListener(const std::shared_ptr<AdServiceListener>& listener) {
  std::erase_if(listeners_, [&](const std::weak_ptr<AdServiceListener>& w) {
    auto held = w.lock();
    return !held || held == listener;
  });
}

bool AdService::IsReady(const std::string& placement) const {
  auto it = placements_.find(placement);
  return it != placements_.end() && it->second.state == State::Ready;
}

void AdService::Show(const std::string& placement) {
  auto it = placements_.find(placement);
  const bool ready = it != placements_.end() && it->second.state == State::Ready;
  const AdKind kind = it != placements_.end() ? it->second.kind : AdKind::Interstitial;
  if (!ready) {
    events_.Record("ad", AdKindName(kind),
                   {{"service", kEngineService}, {"placement", placement}, {"shown", false}});
    std::string message = !initialized_ ? "not initialized" : "placement " + placement + " is not ready";
    Notify([message](AdServiceListener& l) { l.OnAdsError(message); });
    return;
  }
  Placement& p = it->second;
  // The callback copies the name because it runs later, from the screen's Advance, when the
  // caller's string may be gone.
  const AdScreen::Start start = screen_.Show(kind, kEngineService, settings_, rewardOutcome_,
                                             [this, placement](AdVideoEnd how) { Ended(placement, how); });
  events_.Record(
      "ad", AdKindName(kind),
      {{"service", kEngineService}, {"placement", placement}, {"shown", start == AdScreen::Start::Shown}});
  if (start == AdScreen::Start::CannotPlay) {
    // The video cannot play: the placement is used up and reports the failure.
    StartLoad(p);
    // StartLoad has left a state other than Showing, so Ended records and announces the failure
    // without starting a second load.
    Ended(placement, AdVideoEnd::Failed);
    return;
  }
  if (start == AdScreen::Start::ScreenTaken) {
    // The placement stays Ready, so its ad can still be shown once the screen is free.
    Notify([](AdServiceListener& l) { l.OnAdsError("another ad is on screen"); });
    return;
  }
  p.state = State::Showing;
  Notify([placement](AdServiceListener& l) { l.OnAdsStart(placement); });
}

void AdService::Ended(const std::string& placement, AdVideoEnd how) {
  const AdShowResult result = how == AdVideoEnd::Completed ? AdShowResult::Finished
                              : how == AdVideoEnd::Closed  ? AdShowResult::Skipped
                                                           : AdShowResult::Failed;
  // Indexed by the value of AdShowResult, so the names must keep the enum's order.
  static constexpr const char* kResultNames[] = {"finished", "skipped", "failed"};
  events_.Record("ad", "end",
                 {{"service", kEngineService},
                  {"placement", placement},
                  {"result", kResultNames[static_cast<int>(result)]}});
  auto it = placements_.find(placement);
  if (it != placements_.end() && it->second.state == State::Showing) StartLoad(it->second);
  Notify([placement, result](AdServiceListener& l) { l.OnAdsFinish(placement, result); });
}

void AdService::SetFill(AdFill fill) {
  fill_ = fill;
  for (auto& [name, p] : placements_) {
    // A video on screen is left to finish; Ended then loads under the new fill. Before Initialize
    // only fill_ changes.
    if (p.state == State::Showing || !initialized_) continue;
    if (fill == AdFill::Empty) {
      p.state = State::NoFill;
      p.readyAt = now_ + settings_.loadSeconds;
    } else if (p.state != State::Ready) {
      StartLoad(p);
    }
  }
}

void AdService::StartLoad(Placement& p) {
  if (fill_ == AdFill::Ready) {
    p.state = State::Ready;
    p.readyAt = now_;
    return;
  }
  // With loadSeconds at 1.5 and now_ at 10, a Loading placement turns Ready at the first Advance
  // from 11.5 on; a NoFill one reports its error then.
  p.state = fill_ == AdFill::Empty ? State::NoFill : State::Loading;
  p.readyAt = now_ + settings_.loadSeconds;
}

void AdService::Advance(double now, std::vector<std::function<void()>>& out) {
  now_ = now;
  for (auto& [name, p] : placements_) {
    if (p.state == State::Loading && now >= p.readyAt) {
      p.state = State::Ready;
      std::string placement = name;
      Notify([placement](AdServiceListener& l) { l.OnAdsReady(placement); });
    } else if (p.state == State::NoFill && now >= p.readyAt) {
      // Asks again later, as a network without fill does.
      p.readyAt = now + settings_.loadSeconds;
      std::string message = "no fill for " + name;
      Notify([message](AdServiceListener& l) { l.OnAdsError(message); });
    }
  }
  if (pending_.empty()) return;
  // The listeners registered now hear the notifications, wherever they are delivered.
  std::vector<std::weak_ptr<AdServiceListener>> listeners = listeners_;
  // Each closure owns its call and a copy of the weak list, so it can run on another thread
  // without touching the service's members. A listener gone by then is skipped.
  for (auto& call : pending_)
    out.push_back([listeners, call = std::move(call)] {
      for (const auto& weak : listeners)
        if (std::shared_ptr<AdServiceListener> l = weak.lock()) call(*l);
    });
  pending_.clear();
}

void AdService::Notify(std::function<void(AdServiceListener&)> call) {
  pending_.push_back(std::move(call));
}

}  // namespace fc
