/*
 * Keeps one notice line on screen for a limited time. Requests come through Show, which creates
 * the bar if needed, or from the preference store, whose pending notices OnFrame collects; both
 * end in ShowText. The string shown_ doubles as the state: while it is empty the bar is idle and
 * the timer does not run.
 */
#include "game/core/notice_bar.hpp"

#include <iterator>

#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/game_localization.hpp"

namespace game {

fc::Ref<NoticeBar> NoticeBar::noticeBar;

// A notice's enum value is its index in the table, so seven ids require kSavingResumed to be 6.
static_assert(std::size(NoticeBar::kStorageTextIds) ==
                  static_cast<size_t>(fc::StorageNotice::kSavingResumed) + 1,
              "one text for each storage notice");

NoticeBar* NoticeBar::Install() {
  if (noticeBar) return noticeBar.get();
  fc::Engine& engine = *fc::Engine::Current();
  fc::GameObject* go = engine.Instantiate(engine.resources().GetTemplate("NoticeBar"));
  if (!go) return nullptr;
  engine.DontDestroyOnLoad(go);
  noticeBar = go->GetComponent<NoticeBar>();
  return noticeBar.get();
}

void NoticeBar::Show(int textId) {
  if (NoticeBar* bar = Install()) bar->ShowText(textId);
}

void NoticeBar::ShowText(int textId) {
  std::string text = GameLocalization::GetCL(textId);
  // Recorded before the empty check, so an id without text still leaves an event while the line on
  // screen stays as it was.
  fc::Engine::Current()->events().Record("notice", text, {{"id", textId}});
  if (text.empty()) return;
  shown_ = std::move(text);
  // A replacing line gets its full time: one that arrives 4 s into the last still stays for
  // showSeconds.
  shownFor_ = 0.0;
  if (textNotice) textNotice->text = shown_;
  if (panelNotice) panelNotice->SetActive(true);
}

void NoticeBar::OnFrame() {
  fc::Engine& engine = *fc::Engine::Current();
  // Several notices in one frame (a failed write and its retry) leave the newest on screen.
  for (fc::StorageNotice notice : engine.prefs().TakeNotices())
    ShowText(kStorageTextIds[static_cast<int>(notice)]);
  if (shown_.empty()) return;
  // Real time: a paused game (time scale near zero) must not keep the line up for ever.
  shownFor_ += engine.time().unscaledDeltaTime();
  if (shownFor_ >= showSeconds) {
    shown_.clear();
    if (panelNotice) panelNotice->SetActive(false);
  }
}

void NoticeBar::Reflect(fc::Reflector<NoticeBar>& r) {
  r.Static("noticeBar", &noticeBar)
      .Field("panelNotice", &NoticeBar::panelNotice)
      .Field("textNotice", &NoticeBar::textNotice)
      .Field("showSeconds", &NoticeBar::showSeconds)
      .StaticOp("Show", &Show);
}

}  // namespace game
