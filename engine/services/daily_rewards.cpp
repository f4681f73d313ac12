/*
 * Runs a reward calendar from two stored numbers, the day of the last claim and the index of the
 * next reward. OnFirstFrame checks the setup, builds one cell per reward and wires the buttons;
 * until that succeeds CanClaim is false and Refresh does nothing. Claim advances both numbers,
 * hands the reward to the host or shows the popup, and redraws. Days are plain counts since
 * 1970-01-01, so the date rules are integer comparisons. The host hooks, the set date and the
 * greeted flag are static and shared by every calendar in the process.
 */
#include "engine/services/daily_rewards.hpp"

#include <chrono>
#include <ctime>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace fc {

DailyRewards::Host DailyRewards::host;
// Empty means the system clock is read at each call to Today.
std::optional<int> DailyRewards::today_;
bool DailyRewards::greeted_ = false;

namespace {

// Lies below day 0, so a calendar without a stored claim can be claimed on any day from 1970-01-01
// on.
constexpr int kNever = -1;

// Counts 1970-01-01 as 0 and 1970-01-02 as 1. A date that does not exist, such as 30 February,
// gives nullopt.
std::optional<int> DaysSinceEpoch(int year, int month, int day) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  if (!date.ok()) return std::nullopt;
  return static_cast<int>(sys_days(date).time_since_epoch().count());
}

PreferenceStore& Prefs() {
  // Needs a running engine: Current() must not be null here.
  return Runtime::Current()->prefs();
}

void SetChildActive(GameObject& cell, const char* child, bool active) {
  if (Transform* t = cell.transform().Find(child)) t->gameObject().SetActive(active);
}

template <class T>
T* ChildComponent(GameObject& cell, const char* child) {
  Transform* t = cell.transform().Find(child);
  return t ? t->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

int DailyRewards::Today() {
  if (today_) return *today_;
  // The player's own calendar day, which is what "come back tomorrow" means to them.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, so 126 and 0 mean January 2026.
  return DaysSinceEpoch(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(0);
}

bool DailyRewards::SetToday(int year, int month, int day) {
  std::optional<int> days = DaysSinceEpoch(year, month, day);
  if (!days) return false;
  today_ = days;
  return true;
}

void DailyRewards::UseSystemClock() {
  today_.reset();
}

void DailyRewards::ResetProcess() {
  greeted_ = false;
}

int DailyRewards::lastClaimDay() const {
  return Prefs().GetInt(LastDayKey(), kNever);
}

int DailyRewards::nextReward() const {
  const int count = static_cast<int>(rewards.size());
  const int next = Prefs().GetInt(NextKey(), 0);
  // A stored index that no longer fits the list starts the sequence over: 6 with only five rewards
  // gives 0.
  return count > 0 && next >= 0 && next < count ? next : 0;
}

bool DailyRewards::CanClaim() const {
  // After a claim on day 20000 this is false for the rest of that day and true from 20001 on.
  // Skipped days make no difference, since only the order of the two days counts.
  return initialized_ && Today() > lastClaimDay();
}

bool DailyRewards::ClockBehind() const {
  const int last = lastClaimDay();
  return last != kNever && Today() < last;
}

void DailyRewards::ShowPanel(GameObject* panel) {
  if (!panel) return;
  // A host that sets this hook takes over activating the panel as well as its transition.
  if (host.showPanel)
    host.showPanel(*panel);
  else
    panel->SetActive(true);
}

void DailyRewards::HidePanel(GameObject* panel) {
  if (!panel) return;
  if (host.hidePanel)
    host.hidePanel(*panel);
  else
    panel->SetActive(false);
}

bool DailyRewards::Initialise(std::string& error) {
  // The error texts are sentence endings: OnFirstFrame puts them after "the daily-rewards
  // calendar".
  if (rewards.empty()) return error = "has no rewards", false;
  if (!canvas) return error = "has no canvas", false;
  for (size_t i = 0; i < rewards.size(); ++i)
    if (rewards[i].amount < 0 || rewards[i].unit.empty())
      return error = "reward " + std::to_string(i) + " needs an amount of 0 or more and a unit", false;
  BuildCells();
  // Listeners are added once even if Initialise runs again; a second Claim or Close listener would
  // run the action twice per click. They test the Ref because the calendar may be gone when a
  // button fires.
  if (!wired_) {
    wired_ = true;
    Ref<DailyRewards> self = this;
    if (btnClaim)
      btnClaim->onClick.AddListener([self] {
        if (self) self->Claim();
      });
    for (Button* close : {btnClose.get(), btnPopupClose.get()})
      if (close)
        close->onClick.AddListener([self] {
          if (self) self->Close();
        });
  }
  // Must be set before Refresh, which returns at once on an uninitialized calendar.
  initialized_ = true;
  Refresh();
  return true;
}

void DailyRewards::BuildCells() {
  // Cells from an earlier build go first, so building again does not leave two sets under the
  // parent.
  for (Ref<GameObject>& cell : cellObjects_)
    if (cell) Runtime::Current()->Destroy(cell.get());
  cellObjects_.clear();
  if (!cells || !cellTemplate) return;
  for (size_t i = 0; i < rewards.size(); ++i) {
    GameObject* cell =
        Runtime::Current()->Instantiate(cellTemplate, std::nullopt, std::nullopt, &cells->transform());
    // Stops at the first failed cell rather than skipping it, because Refresh takes a cell's
    // position in cellObjects_ as its reward index.
    if (!cell) return;
    cell->name = "Day" + std::to_string(i + 1);
    if (Text* caption = ChildComponent<Text>(*cell, "Caption")) {
      const int day = static_cast<int>(i) + 1;
      caption->text = host.dayCaption ? host.dayCaption(day) : "Day " + std::to_string(day);
    }
    if (Text* amount = ChildComponent<Text>(*cell, "Amount"))
      amount->text = "+" + std::to_string(rewards[i].amount);
    if (Image* picture = ChildComponent<Image>(*cell, "Picture")) picture->sprite = rewards[i].sprite;
    cellObjects_.push_back(cell);
  }
}

void DailyRewards::Refresh() {
  if (!initialized_) return;
  const bool claimable = CanClaim();
  const int next = nextReward();
  // Before today's claim the cells before `next` are done; after it, `next` has moved on already.
  for (size_t i = 0; i < cellObjects_.size(); ++i) {
    GameObject* cell = cellObjects_[i].get();
    if (!cell) continue;
    const int day = static_cast<int>(i);
    // With three rewards and next at 1, a claimable calendar shows cell 0 claimed, cell 1 as today
    // and cell 2 as later. After the claim next is 2, so cells 0 and 1 are claimed and none is
    // today.
    const bool today = claimable && day == next;
    const bool claimed = day < next;
    SetChildActive(*cell, "Check", claimed);
    SetChildActive(*cell, "Today", today);
    if (Image* background = cell->GetComponent<Image>())
      background->color = claimed ? claimedColor : today ? todayColor : laterColor;
  }
  // Without a clockNote this stays false, so claimedNote is shown instead and the player still
  // sees a reason for the missing button.
  const bool behind = !claimable && ClockBehind() && clockNote;
  if (btnClaim) btnClaim->gameObject().SetActive(claimable);
  if (claimedNote) claimedNote->SetActive(!claimable && !behind);
  if (clockNote) clockNote->SetActive(behind);
}

void DailyRewards::OnFirstFrame() {
  std::string error;
  if (!Initialise(error)) {
    // The menu stays as it is: the player simply has no calendar this time.
    LogError("services", gameObject().name + ": the daily-rewards calendar " + error + "; it stays closed");
    return;
  }
  // Only the first calendar set up in the process opens by itself; later ones, as after a scene
  // change, go straight to the main screen.
  if (!greeted_) {
    greeted_ = true;
    if (host.showMain) host.showMain(false);
    if (canvas) canvas->SetActive(true);
    return;
  }
  if (host.showMain) host.showMain(true);
}

void DailyRewards::Open() {
  if (grid) {
    grid->SetActive(true);
    // Claim hides the grid through the host, whose transition may leave it faded, so the alpha is
    // restored here.
    if (auto* group = grid->GetComponent<CanvasGroup>()) group->alpha = 1.0f;
  }
  if (popup) popup->SetActive(false);
  Refresh();
  ShowPanel(canvas.get());
}

void DailyRewards::Claim() {
  if (!CanClaim()) return;
  // CanClaim implies a successful Initialise, which refuses an empty list, so the index and the
  // modulo below have a reward to work with. With seven rewards, index 6 is recorded as day 7 and
  // the sequence returns to 0.
  const int index = nextReward();
  // Copied, so the reward stays intact even if the host's hook changes the calendar's list.
  const DailyReward reward = rewards[static_cast<size_t>(index)];
  (void)Prefs().SetInt(LastDayKey(), Today());
  (void)Prefs().SetInt(NextKey(), (index + 1) % static_cast<int>(rewards.size()));
  Runtime::Current()->events().Record("reward", reward.unit, {{"amount", reward.amount}, {"day", index + 1}});
  if (host.claimed) {
    host.claimed(*this, reward);
  } else {
    HidePanel(grid.get());
    ShowPanel(popup.get());
  }
  Refresh();
}

void DailyRewards::Close() {
  HidePanel(canvas.get());
  if (host.showMain) host.showMain(true);
}

void DailyRewards::Reflect(Reflector<DailyRewards>& r) {
  r.Field("rewards", &DailyRewards::rewards)
      .Field("canvas", &DailyRewards::canvas)
      .Field("grid", &DailyRewards::grid)
      .Field("cells", &DailyRewards::cells)
      .Field("cellTemplate", &DailyRewards::cellTemplate)
      .Field("popup", &DailyRewards::popup)
      .Field("popupImage", &DailyRewards::popupImage)
      .Field("popupText", &DailyRewards::popupText)
      .Field("btnClaim", &DailyRewards::btnClaim)
      .Field("claimedNote", &DailyRewards::claimedNote)
      .Field("clockNote", &DailyRewards::clockNote)
      .Field("btnClose", &DailyRewards::btnClose)
      .Field("btnPopupClose", &DailyRewards::btnPopupClose)
      .Field("claimedColor", &DailyRewards::claimedColor)
      .Field("todayColor", &DailyRewards::todayColor)
      .Field("laterColor", &DailyRewards::laterColor)
      .Field("keyPrefix", &DailyRewards::keyPrefix)
      .Property("canClaim", &DailyRewards::CanClaim)
      .Property("clockBehind", &DailyRewards::ClockBehind)
      .Property("nextReward", &DailyRewards::nextReward)
      .Property("lastClaimDay", &DailyRewards::lastClaimDay)
      .Op("Open", &DailyRewards::Open)
      .Op("Claim", &DailyRewards::Claim)
      .Op("Close", &DailyRewards::Close)
      .Op("Refresh", &DailyRewards::Refresh);
}

}  // namespace fc
