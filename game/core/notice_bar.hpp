#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class GameObject;
class Text;
}  // namespace fc

namespace game {

// One short line across the top of the screen, over every scene, for what the player must know but that
// belongs to no panel: saved progress that could not be kept or was recovered, a world that did not load.
// The resource "NoticeBar" is its look; its object is made on first use and lives for the process, like
// the click sound. The text is a localization id, so the line is in the player's language.
class NoticeBar : public fc::Component {
 public:
  static void Reflect(fc::Reflector<NoticeBar>& r);

  // Text ids of the storage notices, in the order of fc::StorageNotice, and of the failed world load.
  static constexpr int kStorageTextIds[] = {140, 141, 142, 143, 144, 145, 146};
  static constexpr int kWorldNotLoadedTextId = 147;

  static fc::Ref<NoticeBar> noticeBar;

  // Editor values: the panel shown while a line is up, its text, and how long a line stays (real seconds).
  fc::Ref<fc::GameObject> panelNotice;
  fc::Ref<fc::Text> textNotice;
  float showSeconds = 5.0f;

  // Makes the bar if there is none yet, so that notices raised before any scene (at the store's open)
  // are shown from the first frame.
  static NoticeBar* Install();
  // Shows the text of the id at once, replacing the line that is up. Recorded as a "notice" event.
  static void Show(int textId);

  void OnFrame();

  // The line shown now, or empty when the bar is hidden.
  const std::string& shownText() const { return shown_; }

 private:
  void ShowText(int textId);

  std::string shown_;
  double shownFor_ = 0.0;
};

}  // namespace game
