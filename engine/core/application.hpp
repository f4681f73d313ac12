#pragma once

#include <string>

namespace fc {

enum class Platform { Desktop, Android, IOS };

// Facts about the device and the app that the game asks for, each a setting with a default from the
// device that tests and the command line may override.
class Application {
 public:
  Application();

  Platform platform = Platform::Desktop;
  // The device's system language by English name ("English", "Russian", "ChineseSimplified", …).
  std::string systemLanguage = "English";

  // Quality settings: multisample count (0, 2, 4, 8), whether shadows draw, and the target frame rate.
  int antiAliasing = 0;
  bool shadows = true;
  // The share of the screen's resolution (0.25..1) that the world is drawn at; the UI stays sharp. With
  // adaptiveRenderScale it goes down to renderScaleFloor while frames miss the target frame rate.
  float renderScale = 1.0f;
  float renderScaleFloor = 0.5f;
  bool adaptiveRenderScale = true;

  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  static const char* PlatformName(Platform p);
  static bool ParsePlatform(const std::string& name, Platform& out);

 private:
  bool quitRequested_ = false;
};

// The system language of the machine, read from the locale environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) and named as Application::systemLanguage names it; "English" when nothing tells.
std::string DetectSystemLanguage();

}  // namespace fc
