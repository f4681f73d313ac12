#include "game/menus/text_fit_check.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/engine.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/scene/resources.hpp"
#include "engine/services/daily_rewards.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layout.hpp"
#include "game/core/my_game_saver.hpp"
#include "game/core/notice_bar.hpp"
#include "game/hud/control_layout_editor.hpp"
#include "game/hud/intro_voice_script.hpp"
#include "game/hud/map_script.hpp"
#include "game/hud/my_gui_manager.hpp"
#include "game/hud/text_size_scale.hpp"
#include "game/menus/game_localization.hpp"
#include "game/menus/loading_tips.hpp"
#include "game/menus/localization_text.hpp"
#include "game/menus/main_menu_scene_script.hpp"
#include "game/menus/settings_script.hpp"
#include "game/services/house_ad_card.hpp"
#include "game/services/store_script.hpp"

namespace game {

namespace {

namespace fs = std::filesystem;

// The screen the UI is laid out for; every canvas of the game has this reference resolution.
constexpr glm::vec2 kReferenceScreen{1920.0f, 1080.0f};
// Half a pixel of rounding either way is not an overflow.
constexpr float kSlack = 0.5f;
// The UI's fake bold draws the text a second time this share of the font size to the right.
constexpr float kBoldOffset = 0.045f;
// The screens the check lays texts out for: the reference, whose canvas unit is a pixel, and the
// smallest screen the game is played on, whose pixel is 1.5 units.
struct Screen {
  const char* name;
  float scale;
};
constexpr Screen kScreens[] = {{"1920x1080", 1.0f}, {"1280x720", 1280.0f / 1920.0f}};
// The margin a button's caption keeps from either edge, a share of its font size.
constexpr float kButtonMargin = 0.25f;
// The table's six languages.
constexpr int kColumns = 6;

// The largest values the code puts into its formats, so the longest text is the one laid out.
constexpr const char* kWidestSpeed = "188";
constexpr const char* kWidestDistance = "1000";
constexpr const char* kWidestSeconds = "10";
constexpr const char* kWidestMissions = " 40 / 40";

// How one id reaches a widget: as the table holds it, in capitals, or with a value put in.
struct Source {
  Source(int i, bool u = false, std::string v = {}, std::string s = {})
      : id(i), upper(u), value(std::move(v)), suffix(std::move(s)) {}
  int id;
  bool upper;
  std::string value;  // replaces "{0}" when not empty
  std::string suffix;
};

std::string Shown(const Source& source, int column) {
  const int keep = GameLocalization::cgl;
  GameLocalization::cgl = column;
  std::string t = GameLocalization::GetCL(source.id);
  GameLocalization::cgl = keep;
  if (t.empty()) return t;
  if (!source.value.empty()) t = GameLocalization::Format(t, source.value);
  t += source.suffix;
  if (source.upper) t = LocalizationText::ToUpper(t);
  std::replace(t.begin(), t.end(), '^', '\n');
  return t;
}

std::string PathOf(const fc::GameObject& object) {
  std::string path = object.name;
  for (const fc::Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
}

// Whether a typed text holds words to translate: two letters or more (ASCII, accented Latin, Cyrillic,
// CJK). Digits, signs, arrows and a one-letter symbol (the handbrake's "P") are not words.
bool HasWords(const std::string& utf8) {
  int letters = 0;
  for (unsigned char c : utf8) {
    // Lead bytes of Latin-1 and Latin Extended-A letters, Cyrillic, and CJK ideographs.
    if (std::isalpha(c) || c == 0xC3 || c == 0xC4 || c == 0xC5 || c == 0xD0 || c == 0xD1 ||
        (c >= 0xE4 && c <= 0xE9))
      ++letters;
  }
  return letters >= 2;
}

bool HasIdeographs(const std::string& utf8) {
  for (unsigned char c : utf8)
    if (c >= 0xE3 && c <= 0xE9) return true;
  return false;
}

using SourceMap = std::map<const fc::Text*, std::vector<Source>>;

void Add(SourceMap& sources, const fc::Ref<fc::Text>& label, Source source) {
  if (label) sources[label.get()].push_back(std::move(source));
}

void AddList(SourceMap& sources, const fc::Ref<fc::Text>& label, const std::vector<int>& ids) {
  for (int id : ids) Add(sources, label, {id});
}

// Every widget that code fills from the table, with the ids it may show there.
SourceMap CodeSources(fc::Engine& engine) {
  SourceMap sources;
  engine.ForEachObject([&](fc::GameObject& object) {
    if (auto* text = object.GetComponent<LocalizationText>())
      if (auto* label = object.GetComponent<fc::Text>()) sources[label].push_back({text->cId, text->toUpper});
  });
  for (MyGUIManager* hud : engine.FindObjectsOfType<MyGUIManager>(true)) {
    AddList(sources, hud->labelBubble, hud->bubbleTextIdList);
    Add(sources, hud->labelLevel, {MyGUIManager::kMissionWord, false, "", kWidestMissions});
    Add(sources, hud->textSpeed, {MyGUIManager::kSpeedText, false, kWidestSpeed});
  }
  for (IntroVoiceScript* voice : engine.FindObjectsOfType<IntroVoiceScript>(true)) {
    Add(sources, voice->subtitle, {voice->newsTextId});
    Add(sources, voice->subtitle, {voice->radioTextId});
  }
  for (LoadingTips* tips : engine.FindObjectsOfType<LoadingTips>(true))
    AddList(sources, tips->labelTips, tips->tipsIdList);
  for (ControlLayoutEditor* editor : engine.FindObjectsOfType<ControlLayoutEditor>(true))
    AddList(sources, editor->setText, editor->setTextIds);
  for (HouseAdCard* card : engine.FindObjectsOfType<HouseAdCard>(true)) {
    AddList(sources, card->labelTitle, card->titleIdList);
    AddList(sources, card->labelBody, card->bodyIdList);
    Add(sources, card->labelHint, {HouseAdCard::kRewardHint});
    Add(sources, card->labelBanner, {HouseAdCard::kBannerText});
    Add(sources, card->labelCountdown, {HouseAdCard::kRewardIn, false, kWidestSeconds});
    Add(sources, card->labelCountdown, {HouseAdCard::kAdEndsIn, false, kWidestSeconds});
  }
  for (MapScript* map : engine.FindObjectsOfType<MapScript>(true)) {
    fc::GameObject* label = map->labelDistanceName.empty() ? nullptr : engine.Find(map->labelDistanceName);
    if (auto* text = label ? label->GetComponent<fc::Text>() : nullptr)
      sources[text].push_back({MapScript::kDistanceText, false, kWidestDistance});
  }
  for (NoticeBar* bar : engine.FindObjectsOfType<NoticeBar>(true)) {
    for (int id : NoticeBar::kStorageTextIds) Add(sources, bar->textNotice, {id});
    Add(sources, bar->textNotice, {NoticeBar::kWorldNotLoadedTextId});
  }
  // The store's balance is a number that code fills; it has no words to translate.
  for (StoreScript* store : engine.FindObjectsOfType<StoreScript>(true))
    if (store->playerMoneyLabel) sources[store->playerMoneyLabel.get()];
  for (MainMenuSceneScript* menu : engine.FindObjectsOfType<MainMenuSceneScript>(true)) {
    Add(sources, menu->titleText, {MainMenuSceneScript::kSettingsTitle, true});
    Add(sources, menu->titleText, {MainMenuSceneScript::kGarageTitle, true});
  }
  for (SettingsScript* settings : engine.FindObjectsOfType<SettingsScript>(true)) {
    for (const fc::Ref<fc::Text>& label :
         {settings->flashText, settings->colorBlindText, settings->autoGasText, settings->leftHandedText})
      AddList(sources, label, {settings->onText, settings->offText});
    AddList(sources, settings->steerText, settings->steerTextIds);
    AddList(sources, settings->textSizeText, settings->textSizeIds);
  }
  for (fc::DailyRewards* calendar : engine.FindObjectsOfType<fc::DailyRewards>(true)) {
    int most = 0;
    for (const fc::DailyReward& reward : calendar->rewards) most = std::max(most, reward.amount);
    Add(sources, calendar->popupText, {MainMenuSceneScript::kRewardFormat, false, std::to_string(most)});
    if (!calendar->cells) continue;
    for (fc::Transform* cell : calendar->cells->transform().children())
      for (fc::Transform* child : cell->children())
        if (auto* caption = child->gameObject().GetComponent<fc::Text>();
            caption && child->gameObject().name == "Caption")
          sources[caption].push_back(
              {MainMenuSceneScript::kDayCaption, false, std::to_string(calendar->rewards.size())});
  }
  return sources;
}

}  // namespace

std::string TextFitProblem::Describe() const {
  std::ostringstream out;
  if (id < 0) {
    out << where << ": \"" << text << "\" is typed into the widget; no localization id fills it";
    return out.str();
  }
  static const char* const kNames[] = {"English", "Russian", "Chinese", "German", "Portuguese", "Polish"};
  std::string oneLine = text;
  std::replace(oneLine.begin(), oneLine.end(), '\n', '^');
  const char* language = column >= 0 && column < kColumns ? kNames[column] : "?";
  if (screen.empty()) {
    out << where << ": id " << id << " has no " << language << " text; the widget would show its typed \""
        << oneLine << "\"";
    return out.str();
  }
  out << where << ": id " << id << " in " << language << " \"" << oneLine << "\" needs "
      << std::lround(size.x) << "x" << std::lround(size.y) << ", the widget has room for "
      << std::lround(box.x) << "x" << std::lround(box.y) << " at " << screen;
  return out.str();
}

const std::vector<std::string>& TextFitCheck::DeveloperScenes() {
  static const std::vector<std::string> scenes = {"LanguageTest", "OnFootTest", "Sandbox"};
  return scenes;
}

TextFitCheck::TextFitCheck(fc::TextRenderer& text) : text_(text) {}

void TextFitCheck::Fit(const fc::Text& label, const std::string& where, int id, int column,
                       const std::string& text) {
  ++layouts_;
  const fc::UiScreenRect rect = fc::UiLayout::ScreenRect(label.gameObject());
  const float fontSize = static_cast<float>(label.fontSize);
  const float bold = label.bold ? fontSize * kBoldOffset : 0.0f;
  // A caption as wide as its button that touches the button's edges reads as cut off: it keeps a
  // margin each side. Texts laid inside a button with room of their own are left as they are.
  const fc::Transform* parent = label.transform().parent();
  const bool caption = label.gameObject().GetComponent<fc::Button>() != nullptr ||
                       (parent != nullptr && parent->gameObject().GetComponent<fc::Button>() != nullptr &&
                        std::abs(fc::UiLayout::ScreenRect(parent->gameObject()).width - rect.width) < 1.0f);
  const float room = rect.width - (caption ? 2.0f * kButtonMargin * fontSize : 0.0f);
  // Glyphs are drawn at whole pixel sizes, so a smaller screen makes a text a little wider against its
  // box: each screen is checked.
  for (const Screen& screen : kScreens) {
    auto report = [&](glm::vec2 size) {
      problems_.push_back({where, id, column, text, size, {room, rect.height}, screen.name});
    };
    // A word wider than the box would be cut in two; words of scripts without spaces may break anywhere.
    size_t begin = 0;
    while (begin < text.size()) {
      const size_t end = std::min(text.find_first_of(" \n", begin), text.size());
      const std::string word = text.substr(begin, end - begin);
      if (!word.empty() && !HasIdeographs(word)) {
        const glm::vec2 wordSize = text_.Measure(word, fontSize, 0.0f, screen.scale);
        if (wordSize.x + bold > room + kSlack) return report({wordSize.x + bold, wordSize.y});
      }
      begin = end + 1;
    }
    glm::vec2 size = text_.Measure(text, fontSize, rect.width, screen.scale);
    size.x += bold;
    if (size.x > room + kSlack || size.y > rect.height + kSlack) return report(size);
  }
}

void TextFitCheck::CheckLoaded(fc::Engine& engine, const std::string& where) {
  fc::UiLayout::SetScreenSize(kReferenceScreen);
  const SourceMap sources = CodeSources(engine);
  if (!GameLocalization::cl) GameLocalization::Count();
  engine.ForEachObject([&](fc::GameObject& object) {
    const fc::Text* label = object.GetComponent<fc::Text>();
    if (label == nullptr || object.GetComponent<fc::RectTransform>() == nullptr) return;
    // An object that lives across scenes (the ad card, the notices) is checked in the first only.
    const std::string path = PathOf(object);
    if (!checked_.insert(path).second) return;
    const std::string place = where + ": " + path;
    const auto it = sources.find(label);
    if (it == sources.end()) {
      if (HasWords(label->text)) problems_.push_back({place, -1, -1, label->text, {}, {}, ""});
      return;
    }
    for (const Source& source : it->second)
      for (int column = 0; column < kColumns; ++column) {
        const std::string text = Shown(source, column);
        if (!text.empty())
          Fit(*label, place, source.id, column, text);
        else if (HasWords(label->text))
          // An empty column leaves the words typed into the widget, in some other language.
          problems_.push_back({place, source.id, column, label->text, {}, {}, ""});
      }
  });
}

void TextFitCheck::CheckGame(fc::Engine& engine) {
  // Texts the player can enlarge are laid out at the largest size: their panels grow by the same
  // factor, so what fits there fits at the smaller sizes too. The player's own setting is put back.
  const bool hadTextSize = engine.prefs().HasKey("cTextSize");
  const int textSize = MyGameSaver::CTextSize();
  MyGameSaver::SetCTextSize(TextSizeScale::kSizes - 1);
  CheckGameScenes(engine);
  if (hadTextSize)
    MyGameSaver::SetCTextSize(textSize);
  else
    (void)engine.prefs().DeleteKey("cTextSize");
}

void TextFitCheck::CheckGameScenes(fc::Engine& engine) {
  std::vector<std::string> scenes;
  for (const auto& entry : fs::directory_iterator(fs::path(engine.options().assetsDir) / "scenes")) {
    const std::string name = entry.path().stem().string();
    const auto& skip = DeveloperScenes();
    if (entry.path().extension() == ".json" && std::find(skip.begin(), skip.end(), name) == skip.end())
      scenes.push_back(name);
  }
  std::sort(scenes.begin(), scenes.end());
  for (const std::string& name : scenes) {
    std::string error;
    if (!engine.LoadSceneNow(name, &error)) {
      problems_.push_back({name + ": " + error, -1, -1, "", {}, {}, ""});
      continue;
    }
    // A frame or two builds what the scene makes on its first frame (the calendar's days).
    engine.RunFrame(1.0 / 60.0);
    engine.RunFrame(1.0 / 60.0);
    CheckLoaded(engine, name);
  }
  engine.NewEmptyScene("Resources");
  for (const auto& entry : fs::directory_iterator(fs::path(engine.options().assetsDir) / "resources"))
    if (entry.path().extension() == ".json")
      engine.Instantiate(engine.resources().GetTemplate(entry.path().stem().string()));
  engine.RunFrame(1.0 / 60.0);
  CheckLoaded(engine, "resources");
  engine.NewEmptyScene("Empty");
}

}  // namespace game
