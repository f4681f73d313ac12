// Lays out every localization id in every column of the table in the UI text that shows it, at the
// reference resolution with the game's fonts, and lists each text that does not fit and each text a
// player sees that no id fills. Exit status 0 when there is none, 1 otherwise, 2 when no font loads.

#include <cstdio>
#include <string>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/render/text_renderer.hpp"
#include "game/game_types.hpp"
#include "game/menus/text_fit_check.hpp"

int main(int argc, char** argv) {
  fc::EngineOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--assets" && i + 1 < argc) {
      options.assetsDir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--assets DIR]\n", argv[0]);
      return 2;
    }
  }
  fc::SetInfoLogging(false);
  fc::Engine engine(options);
  game::RegisterGameTypes();
  engine.application().systemLanguage = "English";
  engine.NewEmptyScene("Check");
  fc::TextRenderer text;
  if (!text.InitFonts()) {
    std::fprintf(stderr, "check_texts: no font found (scripts/setup installs them)\n");
    return 2;
  }
  game::TextFitCheck check(text);
  check.CheckGame(engine);
  for (const game::TextFitProblem& problem : check.problems())
    std::printf("%s\n", problem.Describe().c_str());
  std::printf("check_texts: %d layouts, %zu problems\n", check.layoutCount(), check.problems().size());
  return check.problems().empty() ? 0 : 1;
}
