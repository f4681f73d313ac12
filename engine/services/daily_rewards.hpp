#pragma once

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/record_traits.hpp"

namespace fc {

template <class T>
class Reflector;
class Button;
class GameObject;
class Image;
class Template;
class Text;

// One day's reward of the calendar: how much of what, and the sprite that pictures it.
struct DailyReward {
  int amount = 0;
  std::string unit;
  std::string sprite;

  static constexpr auto RecordFields() {
    return std::make_tuple(RecordField{"amount", &DailyReward::amount},
                           RecordField{"unit", &DailyReward::unit},
                           RecordField{"sprite", &DailyReward::sprite});
  }
};

// A day-by-day reward calendar with its own canvas: a grid of day cells, a claim button, a popup that
// shows the reward just claimed, and close buttons. It remembers under its own keys in the preference
// store which reward comes next and the date of the last claim. One reward can be claimed per calendar
// day; a day left out does not reset the sequence. The last claim's date is never moved back: a clock set
// back pays nothing until the calendar is past that date again, so no date pays twice, and the calendar
// says why instead of the usual come-back-tomorrow. What a reward gives is the host's business: the
// calendar hands the claimed reward to Host::claimed.
class DailyRewards final : public Component {
 public:
  static void Reflect(Reflector<DailyRewards>& r);

  // What the game provides: the transitions its panels use, showing its own main screen again, and
  // what a claimed reward gives. Each may be left empty; the calendar then switches panels at once.
  struct Host {
    std::function<void(GameObject&)> showPanel;
    std::function<void(GameObject&)> hidePanel;
    std::function<void(bool show)> showMain;
    std::function<void(DailyRewards& calendar, const DailyReward& reward)> claimed;
    // A day cell's caption in the player's language, day counted from 1; "Day N" without one.
    std::function<std::string(int day)> dayCaption;
  };
  static Host host;

  std::vector<DailyReward> rewards;
  // The calendar's own canvas, inactive until the calendar opens.
  Ref<GameObject> canvas;
  // The grid of days and the object the day cells are made under.
  Ref<GameObject> grid;
  Ref<GameObject> cells;
  // One day's cell, made once per reward: children "Caption" (the host's caption for the day), "Amount",
  // "Picture", "Check" (shown on claimed days) and "Today" (shown on the day to claim).
  Asset<Template> cellTemplate;
  Ref<GameObject> popup;
  Ref<Image> popupImage;
  Ref<Text> popupText;
  Ref<Button> btnClaim;
  // Shown instead of the claim button once today's reward has been taken.
  Ref<GameObject> claimedNote;
  // Shown instead of claimedNote while the clock reads a date before the last claim.
  Ref<GameObject> clockNote;
  Ref<Button> btnClose;
  Ref<Button> btnPopupClose;
  glm::vec4 claimedColor{0.25f, 0.45f, 0.3f, 1.0f};
  glm::vec4 todayColor{0.95f, 0.7f, 0.15f, 1.0f};
  glm::vec4 laterColor{0.2f, 0.24f, 0.32f, 1.0f};
  // Prefix of the calendar's keys in the preference store.
  std::string keyPrefix = "dailyRewards.";

  // Today's date as days since 1970-01-01: the system clock's local date unless a date was set.
  static int Today();
  // Sets today's date (scripts and tests); false for a date that does not exist.
  static bool SetToday(int year, int month, int day);
  // Back to the system clock.
  static void UseSystemClock();
  // Forgets that the calendar greeted the player in this process (tests, as a new process would start).
  static void ResetProcess();
  static bool greetedThisProcess() { return greeted_; }

  void OnFirstFrame();

  // Shows the calendar: the grid at full alpha, the popup hidden, the canvas fading in.
  void Open();
  // Claims today's reward if it has not been claimed: the state is stored before the reward is handed
  // over, so a claim pays at most once whatever happens next.
  void Claim();
  // Either close button: the canvas fades out and the host's main screen comes back.
  void Close();
  // Redraws the cells and the claim button for today's date.
  void Refresh();

  bool CanClaim() const;
  // The clock reads a date before the last claim: it was set back, or that claim was made on a clock set
  // ahead.
  bool ClockBehind() const;
  // The reward that a claim today would give (the next in the sequence).
  int nextReward() const;
  int lastClaimDay() const;
  bool initialized() const { return initialized_; }

  std::string LastDayKey() const { return keyPrefix + "lastDay"; }
  std::string NextKey() const { return keyPrefix + "next"; }

 private:
  bool Initialise(std::string& error);
  void BuildCells();
  void ShowPanel(GameObject* panel);
  void HidePanel(GameObject* panel);

  static std::optional<int> today_;
  static bool greeted_;
  std::vector<Ref<GameObject>> cellObjects_;
  bool initialized_ = false;
  bool wired_ = false;
};

}  // namespace fc
