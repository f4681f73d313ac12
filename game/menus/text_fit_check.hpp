#pragma once

#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fc {
class Engine;
class GameObject;
class Text;
class TextRenderer;
}  // namespace fc

namespace game {

// One text that does not fit the widget that shows it, an id with no text in a column for a widget that
// has words typed into it (no screen), or a text a player sees that no localization id fills (id -1).
struct TextFitProblem {
  std::string where;  // "W0: HUD/panelMain/btnSiren/Caption"
  int id = -1;
  int column = -1;
  std::string text;
  glm::vec2 size{0.0f};  // the laid-out text, canvas units
  glm::vec2 box{0.0f};   // the room the widget gives the text (a caption keeps a margin), canvas units
  std::string screen;    // the screen it was laid out for, "1280x720"

  std::string Describe() const;
};

// Lays out, in every column of the localization table, each text id in the UI text that shows it, at
// the canvas's reference resolution (and on the smallest screen) and with the game's fonts, the way the UI
// draws it (wrapped at spaces and between CJK characters); a text wider or taller than its widget is a
// problem. The ids a widget shows come from its LocalizationText and from the components that fill texts in
// code (the HUD's readouts and hint bubble, the loading tips, the ad card, the map's distance, the notices,
// the menu's titles and the calendar). A text with letters that no id fills is reported too.
class TextFitCheck {
 public:
  // The scenes a player never sees (developer and test worlds), left out of the check.
  static const std::vector<std::string>& DeveloperScenes();

  explicit TextFitCheck(fc::TextRenderer& text);

  // Checks every UI text of the objects now in the engine's scenes; `where` names them in reports.
  void CheckLoaded(fc::Engine& engine, const std::string& where);
  // Every scene of the assets but the developer scenes, and every resource with a UI, each loaded in
  // turn into the engine (which is left on an empty scene). Subtitles and hints at the largest text size.
  void CheckGame(fc::Engine& engine);

  const std::vector<TextFitProblem>& problems() const { return problems_; }
  // How many id-column layouts were checked.
  int layoutCount() const { return layouts_; }

 private:
  void CheckGameScenes(fc::Engine& engine);
  void Fit(const fc::Text& label, const std::string& where, int id, int column, const std::string& text);

  fc::TextRenderer& text_;
  std::vector<TextFitProblem> problems_;
  std::set<std::string> checked_;
  int layouts_ = 0;
};

}  // namespace game
