#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fc {
template <class T>
class Reflector;
}

namespace game {

// One text in the six languages of the table, columns 0 to 5.
struct CLStruct {
  std::string lng1, lng2, lng3, lng4, lng5, lng6;
};

// The table of every text the game shows in a language; a text's id is its entry's position. The table
// is a data file, assets/localization/MyGameLocalization.json, loaded once per process on the first
// lookup and kept resident. Columns: English, Russian, Chinese, German, Portuguese, Polish; German is
// reachable only through the settings.
class GameLocalization {
 public:
  static void Reflect(fc::Reflector<GameLocalization>& r);

  std::vector<CLStruct> clList;
  // The names of the six columns, in English ("English", "Russian", ...), from the table file.
  std::vector<std::string> languages;

  // The resident table, or none before the first lookup.
  static std::shared_ptr<const GameLocalization> cl;
  // The current column 0 to 5; -1 until it is known.
  static int cgl;

  // The text of entry id in the current column; empty for an unknown id or column.
  static std::string GetCL(int id);
  // The saved column, derived from the system language and saved on first use.
  static int LoadCGL();
  static void SavedCGL(int column);
  // The column the game shows now: cgl once known, otherwise the saved or derived one.
  static int CurrentColumn();

  // Makes a loaded table the resident one (as creating a copy of the asset does) and settles the column.
  static void MakeResident(std::shared_ptr<const GameLocalization> table);
  // Reads a table file: {"languages": [6 names], "entries": [{"id", "lng1".."lng6"}...]}. Each entry's
  // id must equal its position, which keeps hand-edited ids honest. A broken file gives the entries
  // before the fault and one logged line naming the file and the place.
  static std::shared_ptr<GameLocalization> LoadFile(const std::string& path);
  // Forgets the resident table and the column, as a new process would start (tests and tools).
  static void Reset();
  // Number of entries of the resident table (loading it if needed).
  static int Count();
  // The column of a language named as `languages` names it, in any case; -1 when the table has none.
  int ColumnOf(const std::string& name) const;

  // A text with "{0}" replaced by the value; a text without one gets the value after a space.
  static std::string Format(const std::string& text, const std::string& value);
};

}  // namespace game
