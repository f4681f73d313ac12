#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"

namespace fc {
template <class T>
class Reflector;
class AudioSource;
class Text;
}  // namespace fc

namespace game {

// The spoken lines of the mission intro and their subtitles: while the news report plays, its words
// are shown; when it has ended, the dispatcher calls the crew over the radio, with its words shown in
// turn. Both are read in the player's language: a clip named `<name>_<code>` (news_de, radio_call_pl)
// stands in for `<name>` when it exists. Going into the mission ends both.
class IntroVoiceScript final : public fc::Component {
 public:
  static void Reflect(fc::Reflector<IntroVoiceScript>& r);

  // The subtitle box, shown while a line is spoken, and its text.
  fc::Ref<fc::GameObject> subtitlePanel;
  fc::Ref<fc::Text> subtitle;
  // Localization ids of the news report's and the radio call's words.
  int newsTextId = -1;
  int radioTextId = -1;
  // The radio call's sound name without its language code: radio_call plays radio_call_pl in Polish.
  std::string radioClip;
  float radioVolume = 1.0f;
  // Seconds between the end of the news and the radio call.
  float pause = 0.6f;

  // The language code of the localization column (0..5: en ru zh de pt pl); "en" past the list.
  static const char* LanguageCode(int column);
  // The sound `name` in the player's language: `name_CODE` where it exists, else the English one, else
  // `name` itself; none (and no logged error) when there is neither.
  static fc::Asset<fc::AudioClip> ForLanguage(const std::string& name);

  // The news report has started on `news`: shows its words and, once it ends, calls the radio.
  void Begin(fc::AudioSource* news);
  // The intro is over: silences the radio call and hides the subtitle.
  void End();

  void OnFirstFrame();
  void OnFrame();

 private:
  enum class Stage { Idle, News, Pause, Radio };
  void Show(int textId);
  void Hide();

  Stage stage_ = Stage::Idle;
  fc::Ref<fc::AudioSource> news_;
  fc::Ref<fc::AudioSource> radio_;
  float waited_ = 0.0f;
};

}  // namespace game
