/*
 * Steps through the intro's two spoken lines with their subtitles: the news, a silent pause, then
 * a radio call. Begin is handed the news source and only watches it, while the radio call is
 * played here on a source of its own. OnFrame moves the stage on when a sound stops or the pause
 * has run out, and End returns to idle from any stage.
 */
#include "game/hud/intro_voice_script.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/game_localization.hpp"

namespace game {

namespace {

// In the order of the localization table's columns.
constexpr const char* kLanguageCodes[] = {"en", "ru", "zh", "de", "pt", "pl"};

}  // namespace

void IntroVoiceScript::Reflect(fc::Reflector<IntroVoiceScript>& r) {
  using I = IntroVoiceScript;
  r.Field("subtitlePanel", &I::subtitlePanel)
      .Field("subtitle", &I::subtitle)
      .Field("newsTextId", &I::newsTextId)
      .Field("radioTextId", &I::radioTextId)
      .Field("radioClip", &I::radioClip)
      .Field("radioVolume", &I::radioVolume)
      .Min(0.0f)
      .Field("pause", &I::pause)
      .Min(0.0f)
      .Op("End", &I::End);
}

// A column outside the table falls back to the first code, "en".
const char* IntroVoiceScript::LanguageCode(int column) {
  if (column < 0 || column >= static_cast<int>(std::size(kLanguageCodes))) return kLanguageCodes[0];
  return kLanguageCodes[column];
}

// For "call" with column 3 it tries call_de, then call_en, then plain call, and gives an empty
// asset if none exists.
fc::Asset<fc::AudioClip> IntroVoiceScript::ForLanguage(const std::string& name) {
  if (name.empty()) return {};
  fc::Resources& resources = fc::Engine::Current()->resources();
  for (const std::string& candidate :
       {name + "_" + LanguageCode(GameLocalization::CurrentColumn()), name + "_" + LanguageCode(0), name})
    if (resources.HasClip(candidate)) return resources.GetClip(candidate);
  return {};
}

void IntroVoiceScript::OnFirstFrame() {
  // Begin may already have run before the first frame; hiding then would take away its subtitle.
  if (stage_ == Stage::Idle) Hide();
}

void IntroVoiceScript::Show(int textId) {
  const std::string words = textId >= 0 ? GameLocalization::GetCL(textId) : std::string();
  if (subtitle) subtitle->text = words;
  if (subtitlePanel) subtitlePanel->SetActive(!words.empty());
}

void IntroVoiceScript::Hide() {
  if (subtitlePanel) subtitlePanel->SetActive(false);
}

// The news must already be playing: with a null or silent source the next frame goes straight to
// the pause.
void IntroVoiceScript::Begin(fc::AudioSource* news) {
  End();
  news_ = news;
  stage_ = Stage::News;
  Show(newsTextId);
}

// Stops only the radio call; the news source belongs to the caller and plays on.
void IntroVoiceScript::End() {
  if (radio_) radio_->Stop();
  stage_ = Stage::Idle;
  Hide();
}

void IntroVoiceScript::OnFrame() {
  // Real time, as the sounds run: the intro's lines go on whatever the time scale.
  const float dt = fc::Engine::Current()->time().unscaledDeltaTime();
  switch (stage_) {
    case Stage::Idle:
      return;
    case Stage::News:
      if (news_ && news_->isPlaying()) return;
      stage_ = Stage::Pause;
      waited_ = 0.0f;
      Hide();
      return;
    case Stage::Pause: {
      waited_ += dt;
      if (waited_ < pause) return;
      fc::Asset<fc::AudioClip> call = ForLanguage(radioClip);
      // Without a clip the call's subtitle is skipped too.
      if (!call) {
        End();
        return;
      }
      // Created at the first call and used again after a later Begin.
      if (!radio_) {
        fc::GameObject* go = fc::Engine::Current()->CreateObject("IntroRadioCall");
        radio_ = go->AddComponent<fc::AudioSource>();
        radio_->playOnAwake = false;
      }
      radio_->clip = call;
      radio_->volume = radioVolume;
      radio_->loop = false;
      radio_->Play();
      stage_ = Stage::Radio;
      Show(radioTextId);
      return;
    }
    case Stage::Radio:
      if (radio_ && radio_->isPlaying()) return;
      End();
      return;
  }
}

}  // namespace game
