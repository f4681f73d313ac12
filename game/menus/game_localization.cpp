/*
 * Turns text ids into strings from a resident table loaded on demand, using one process-wide
 * column index for the language. GetCL is the usual way in: its first call reads the file, hands
 * the table to MakeResident and thereby settles the column from the preference store or the system
 * language. The table and the column are static state shared by all callers. Loading needs a
 * current engine, which supplies the assets folder, the preferences and the system language.
 */
#include "game/menus/game_localization.hpp"

#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.hpp"
#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"
#include "engine/storage/preference_store.hpp"

namespace game {

std::shared_ptr<const GameLocalization> GameLocalization::cl;
int GameLocalization::cgl = -1;

namespace {

// Developer diagnostics, not the game's debug log: a player sees the designed texts instead.
void LogProblem(const std::string& path, const std::string& place, const std::string& what) {
  fc::LogError("localization", path + " " + place + ": " + what);
}

}  // namespace

// Never returns null: each failure logs its place and returns what has been read so far, down to
// an empty table.
std::shared_ptr<GameLocalization> GameLocalization::LoadFile(const std::string& path) {
  auto table = std::make_shared<GameLocalization>();
  std::ifstream in(path);
  if (!in) {
    LogProblem(path, "", "cannot be read; every text falls back to the one the screen was designed with");
    return table;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j;
  fc::JsonTextError problem;
  if (!fc::ParseJsonText(text.str(), j, problem)) {
    LogProblem(path, problem.Where(), "expected " + problem.expected);
    return table;
  }
  if (!j.is_object() || !j.contains("entries") || !j["entries"].is_array()) {
    LogProblem(path, "/", "expected an object with an \"entries\" array");
    return table;
  }
  if (j.contains("languages") && j["languages"].is_array())
    for (const auto& name : j["languages"])
      if (name.is_string()) table->languages.push_back(name.get<std::string>());
  const auto& entries = j["entries"];
  static const char* kFields[6] = {"lng1", "lng2", "lng3", "lng4", "lng5", "lng6"};
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    std::string place = "/entries/" + std::to_string(i);
    // The id may be left out, but one that is present must match. If entry 3 carries id 4, loading
    // stops there and ids 0 to 2 remain usable; skipping the entry instead would shift the later
    // texts onto wrong ids.
    if (!e.is_object() || (e.contains("id") && e["id"] != static_cast<int>(i))) {
      LogProblem(path, place, "expected an entry whose id is its position " + std::to_string(i));
      return table;
    }
    CLStruct entry;
    std::string* columns[6] = {&entry.lng1, &entry.lng2, &entry.lng3, &entry.lng4, &entry.lng5, &entry.lng6};
    for (int c = 0; c < 6; ++c) {
      // A missing translation is no fault; its column stays an empty string.
      if (!e.contains(kFields[c])) continue;
      if (!e[kFields[c]].is_string()) {
        LogProblem(path, place + "/" + kFields[c], "expected a text");
        return table;
      }
      *columns[c] = e[kFields[c]].get<std::string>();
    }
    // Added only once all columns have passed, so a faulty entry never gets in half filled.
    table->clList.push_back(std::move(entry));
  }
  return table;
}

void GameLocalization::MakeResident(std::shared_ptr<const GameLocalization> table) {
  cl = std::move(table);
  // A column that is already known survives a change of table; only -1 triggers the lookup.
  if (cgl == -1) cgl = LoadCGL();
}

void GameLocalization::Reset() {
  cl.reset();
  cgl = -1;
}

int GameLocalization::Count() {
  // No entry has the id -1, so this call serves only to load the table.
  if (!cl) GetCL(-1);
  return cl ? static_cast<int>(cl->clList.size()) : 0;
}

std::string GameLocalization::GetCL(int id) {
  // Since LoadFile gives a table even on failure, cl is set after the first try and an unreadable
  // file is not opened again at each lookup.
  if (!cl)
    MakeResident(
        LoadFile(fc::Engine::Current()->resources().assetsDir() + "/localization/MyGameLocalization.json"));
  if (id < 0 || id >= static_cast<int>(cl->clList.size())) return {};
  const CLStruct& e = cl->clList[static_cast<size_t>(id)];
  switch (cgl) {
    case 0:
      return e.lng1;
    case 1:
      return e.lng2;
    case 2:
      return e.lng3;
    case 3:
      return e.lng4;
    case 4:
      return e.lng5;
    case 5:
      return e.lng6;
    default:
      return {};
  }
}

int GameLocalization::LoadCGL() {
  int saved = fc::Engine::Current()->prefs().GetInt("CGL", -1);
  // A stored choice wins over the system language, which is consulted only while nothing is saved.
  if (saved != -1) return saved;
  const std::string& system = fc::Engine::Current()->application().systemLanguage;
  // System languages not matched below get column 0.
  int column = 0;
  if (system == "Russian")
    column = 1;
  else if (system == "Chinese" || system == "ChineseSimplified" || system == "ChineseTraditional")
    column = 2;
  else if (system == "Portuguese")
    column = 4;
  else if (system == "Polish")
    column = 5;
  // Saving the derived column fixes it: a later change of the system language no longer alters it.
  SavedCGL(column);
  return column;
}

// Writes the preference only. Texts keep coming from the column in cgl until that is changed too
// or is settled anew.
void GameLocalization::SavedCGL(int column) {
  (void)fc::Engine::Current()->prefs().SetInt("CGL", column);
}

int GameLocalization::ColumnOf(const std::string& name) const {
  auto lower = [](std::string text) {
    // The cast matters because std::tolower is undefined for negative values, which bytes outside
    // ASCII can have as plain char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  // Names past the sixth are ignored, as an entry has no column for them.
  for (size_t i = 0; i < languages.size() && i < 6; ++i)
    if (lower(languages[i]) == lower(name)) return static_cast<int>(i);
  return -1;
}

int GameLocalization::CurrentColumn() {
  // Does not store the result in cgl, so until MakeResident settles it each call goes back to the
  // preference.
  return cgl != -1 ? cgl : LoadCGL();
}

void GameLocalization::Reflect(fc::Reflector<GameLocalization>& r) {
  r.Static("cgl", &cgl)
      .StaticOp("GetCL", &GetCL)
      .StaticOp("LoadCGL", &LoadCGL)
      .StaticOp("SavedCGL", &SavedCGL)
      .StaticOp("Count", &Count);
}

std::string GameLocalization::Format(const std::string& text, const std::string& value) {
  std::string out = text;
  const size_t mark = out.find("{0}");
  // "Level {0}" and "Level" both give "Level 5" for the value "5", and an empty text gives just
  // "5", without a leading space.
  if (mark == std::string::npos) return out.empty() ? value : out + " " + value;
  // Replaces the three characters of the first mark; further marks stay as they are.
  return out.replace(mark, 3, value);
}

}  // namespace game
