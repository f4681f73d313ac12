// The game in a browser page. The page (app/web/index.html) downloads the data, makes the canvas and
// passes its address's parameters as the command line; the browser calls Frame once for each frame it
// shows.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/command_line.hpp"
#include "app/game_setup.hpp"
#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/input/key_bindings.hpp"
#include "engine/input/sdl_input_device.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/share_sheet.hpp"
#include "engine/storage/browser_persistence.hpp"
#include "engine/storage/data_directory.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layout.hpp"
#include "game/menus/select_level_script.hpp"

namespace firecrew {

namespace {

// The page's data folder; BrowserPersistence keeps it across visits.
constexpr const char* kDataDir = "/data";
// A frame longer than this is taken as this long: a tab in the background gets no frames, and the time
// it was away is no time the mission's countdown should lose.
constexpr double kLongestFrame = 0.25;
// The browser calls for a frame at the display's rate (60 or 120 a second); the game's own frame rate
// (30 a second while it plays, as on a phone) is kept by letting the calls in between pass. A call this
// much early still runs the frame, as the calls come a little early or late.
constexpr double kFrameSlack = 0.004;
// The browser calls for the next frame once it has drawn the last, so a frame that comes later than the
// game's pace plus one refresh of a 60 Hz display was held back by that drawing, which the game's own
// timings do not see (the GL calls run in the browser's GPU process). A gap longer than a second is a
// tab that was away, not slow drawing.
constexpr double kRefresh = 1.0 / 60.0;
constexpr double kAway = 1.0;

// Tells the page; the page's handlers are optional, so the game runs in any page.
void TellPage(const char* event, const std::string& detail = {}) {
  // clang-format off
  EM_ASM({
    var handler = Module['firecrewEvents'] && Module['firecrewEvents'][UTF8ToString($0)];
    if (handler) handler(UTF8ToString($1));
  }, event, detail.c_str());
  // clang-format on
}

struct WebGame {
  explicit WebGame(const fc::EngineOptions& options) : engine(options) {}

  fc::Engine engine;
  fc::RenderSystem* render = nullptr;
  std::unique_ptr<fc::SdlInputDevice> input;
  double last = 0.0;
  long long frames = 0;
  // Time spent in frames, for the frame rate's headroom: the browser paces frames to the display.
  double workMs = 0.0;
};

CommandLine gCommandLine;
std::unique_ptr<WebGame> gGame;

void Frame() {
  WebGame& game = *gGame;
  const double started = emscripten_get_now();
  const double now = started / 1000.0;
  const int target = game.engine.time().targetFrameRate;
  if (game.frames > 0 && target > 0 && now - game.last < 1.0 / target - kFrameSlack) return;
  game.render->window().PumpEvents();
  game.input->BeginFrame();
  const double interval = now - game.last;
  if (game.frames > 0 && interval < kAway) game.render->ReportFrameHeldBack(interval - kRefresh);
  const double dt = game.frames == 0 ? 1.0 / 60.0 : std::min(interval, kLongestFrame);
  game.last = now;
  game.engine.RunFrame(dt);
  game.workMs += emscripten_get_now() - started;
  if (++game.frames == 1) TellPage("firstFrame");
}

void Start(bool kept) {
  if (!kept) fc::LogError("storage", "the browser keeps no data folder here; progress lasts for this visit");
  const std::filesystem::path prefs =
      std::filesystem::path(kDataDir) / fc::DataDirectory::kPreferenceFileName;
  fc::BrowserPersistence::Restore(prefs);

  fc::EngineOptions options;
  options.assetsDir = AssetsDir(gCommandLine);
  options.dataDir = kDataDir;
  options.headless = false;
  gGame = std::make_unique<WebGame>(options);
  fc::Engine& engine = gGame->engine;
  engine.prefs().SetDurabilityHook(&fc::BrowserPersistence::Keep);
  // The file as the store opened it, which may be a recovered one, is kept as any later write.
  (void)fc::BrowserPersistence::Keep(prefs);
  ConfigureGame(engine, gCommandLine);

  fc::RenderSystemOptions renderOptions;
  renderOptions.window.width = gCommandLine.width;
  renderOptions.window.height = gCommandLine.height;
  renderOptions.fixedRenderScale = gCommandLine.renderScale;
  gGame->render = engine.AddSystem<fc::RenderSystem>(engine, renderOptions);
  if (!gGame->render->available()) {
    TellPage("noWebGL");
    return;
  }
  fc::Window& window = gGame->render->window();
  fc::KeyBindings bindings;
  std::string bindingsError;
  // Without bindings the game is still played by touch (or mouse as a touch).
  if (!bindings.Load(options.assetsDir + "/input/bindings.json", bindingsError))
    fc::LogError("input", bindingsError + "; keys and gamepads do nothing this visit");
  gGame->input = std::make_unique<fc::SdlInputDevice>(engine, std::move(bindings));
  gGame->input->SetScreenSize(window.width(), window.height());
  fc::SdlInputDevice* input = gGame->input.get();
  window.SetEventListener([input](const void* event) { input->HandleEvent(event); });
  // The share card copies to the page's clipboard and opens the link in a new tab. The window lives as
  // long as the page.
  fc::ShareSheet::targets = {[&window](const std::string& text) { return window.SetClipboardText(text); },
                             [&window](const std::string& url) { return window.OpenUrl(url); }};

  if (std::string error = StartGame(engine, gCommandLine); !error.empty()) {
    fc::LogError("app", "cannot start: " + error);
    TellPage("failed", error);
    return;
  }
  emscripten_set_main_loop(&Frame, 0, false);
}

// Text as a JSON string.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// An object on screen, as JSON: its rectangle in drawable pixels, whether it is active, and the text it
// shows if it shows one; "null" when there is no such object.
std::string Widget(const std::string& path) {
  if (!gGame) return "null";
  fc::Engine& engine = gGame->engine;
  // A path from a scene's top ("Canvas/Panel/btnPlay"), or the name of an active object ("btnPlay").
  fc::GameObject* object = nullptr;
  if (path.find('/') != std::string::npos) {
    object = engine.activeScene().FindByPath(path);
    if (object == nullptr) object = engine.persistentScene().FindByPath(path);
  } else {
    object = engine.Find(path);
  }
  if (object == nullptr) return "null";
  const fc::UiScreenRect rect = fc::UiLayout::ScreenRect(*object);
  const fc::Canvas* canvas = fc::UiLayout::RootCanvas(*object);
  const float scale = canvas != nullptr ? fc::UiLayout::CanvasScale(*canvas) : 1.0f;
  char json[160];
  std::snprintf(json, sizeof json, "{\"x\":%.1f,\"y\":%.1f,\"width\":%.1f,\"height\":%.1f,\"active\":%s",
                rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale,
                object->activeInHierarchy() ? "true" : "false");
  std::string result = json;
  if (const fc::Text* text = object->GetComponent<fc::Text>()) result += ",\"text\":" + Quoted(text->text);
  return result + "}";
}

}  // namespace

}  // namespace firecrew

// What the page (and the browser test) may ask the running game.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* firecrew_scene() {
  static std::string name;
  name = firecrew::gGame ? firecrew::gGame->engine.activeScene().name() : std::string();
  return name.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* firecrew_widget(const char* path) {
  static std::string json;
  json = firecrew::Widget(path != nullptr ? path : "");
  return json.c_str();
}

EMSCRIPTEN_KEEPALIVE int firecrew_pref_int(const char* key, int defaultValue) {
  if (!firecrew::gGame || key == nullptr) return defaultValue;
  return firecrew::gGame->engine.prefs().GetInt(key, defaultValue);
}

// Picks a world as its button in the world select does: 0 (and nothing loaded) while its scene is not here.
EMSCRIPTEN_KEEPALIVE int firecrew_select_world(const char* scene) {
  if (!firecrew::gGame || scene == nullptr) return 0;
  return game::SelectLevelScript::SelectWorld(scene) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double firecrew_frames() {
  return firecrew::gGame ? static_cast<double>(firecrew::gGame->frames) : 0.0;
}

EMSCRIPTEN_KEEPALIVE double firecrew_render_scale() {
  if (!firecrew::gGame || firecrew::gGame->render == nullptr) return 0.0;
  return firecrew::gGame->render->frameCost().renderScale;
}

EMSCRIPTEN_KEEPALIVE double firecrew_render_scale_ceiling() {
  if (!firecrew::gGame || firecrew::gGame->render == nullptr) return 0.0;
  return firecrew::gGame->render->renderScale().ceiling();
}

EMSCRIPTEN_KEEPALIVE double firecrew_render_scale_floor() {
  if (!firecrew::gGame || firecrew::gGame->render == nullptr) return 0.0;
  return firecrew::gGame->render->renderScale().floor();
}

EMSCRIPTEN_KEEPALIVE double firecrew_frame_work_ms() {
  return firecrew::gGame ? firecrew::gGame->workMs : 0.0;
}

}  // extern "C"

int main(int argc, char** argv) {
  fc::SetLogProgram("firecrew");
  std::string error;
  if (!firecrew::gCommandLine.Parse(argc, argv, error) ||
      !(error = firecrew::CheckNames(firecrew::gCommandLine)).empty()) {
    // A mistyped address parameter should not keep the game from starting.
    fc::LogError("app", error + "; starting with the defaults");
    firecrew::gCommandLine = firecrew::CommandLine();
  }
  fc::BrowserPersistence::Mount(firecrew::kDataDir, &firecrew::Start);
  return 0;
}
