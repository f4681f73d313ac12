#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/scene/resources.hpp"
#include "fuzz_input_file.hpp"
#include "game/game_types.hpp"

namespace {

// The game's assets beside one scene file that each input replaces: the input is loaded as a scene (which
// may place any of the real templates) and as a template of its own, and a few frames run.
struct SceneFuzzer {
  fc::fuzz::ScratchFolder folder;
  std::unique_ptr<fc::Engine> engine;

  SceneFuzzer() {
    const std::filesystem::path real(FIRECREW_ASSETS_DIR);
    const std::filesystem::path assets = folder.path() / "assets";
    std::filesystem::create_directories(assets / "scenes");
    for (const char* part : {"templates", "resources", "sounds", "localization", "input"})
      std::filesystem::create_directory_symlink(real / part, assets / part);
    fc::SetInfoLogging(false);
    fc::EngineOptions options;
    options.assetsDir = assets.string();
    engine = std::make_unique<fc::Engine>(options);
    game::RegisterGameTypes();
  }

  void Run(const uint8_t* data, size_t size) {
    folder.Write("assets/scenes/Fuzz.json", data, size);
    std::string error;
    if (engine->LoadSceneNow("Fuzz", &error)) {
      for (int i = 0; i < 3; ++i) engine->RunFrame(1.0 / 60.0);
    } else if (error.find("Fuzz.json") == std::string::npos) {
      // Bad data must name its file.
      __builtin_trap();
    }
    engine->NewEmptyScene("Empty");

    engine->resources().AddTemplateJson("FuzzTemplate",
                                        std::string(reinterpret_cast<const char*>(data), size));
    fc::Asset<fc::Template> templ = engine->resources().GetTemplate("FuzzTemplate");
    if (templ && engine->Instantiate(templ)) {
      for (int i = 0; i < 2; ++i) engine->RunFrame(1.0 / 60.0);
    }
    engine->NewEmptyScene("Empty");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SceneFuzzer fuzzer;
  fuzzer.Run(data, size);
  return 0;
}
