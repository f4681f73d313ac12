/*
 * Converts platform names both ways and works out the default system language. The constructor
 * asks DetectSystemLanguage, which takes the first locale variable that is set and not empty and
 * maps its language code to an English name.
 */
#include "engine/core/application.hpp"

#include <cstdlib>
#include <cstring>

namespace fc {

Application::Application() : systemLanguage(DetectSystemLanguage()) {}

const char* Application::PlatformName(Platform p) {
  switch (p) {
    case Platform::Android:
      return "android";
    case Platform::IOS:
      return "ios";
    case Platform::Desktop:
      break;
  }
  return "desktop";
}

bool Application::ParsePlatform(const std::string& name, Platform& out) {
  // The comma operator assigns first, then returns true; an unknown name leaves `out` untouched.
  if (name == "android") return out = Platform::Android, true;
  if (name == "ios") return out = Platform::IOS, true;
  if (name == "desktop") return out = Platform::Desktop, true;
  return false;
}

std::string DetectSystemLanguage() {
  const char* value = nullptr;
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      value = v;
      break;
    }
  }
  if (!value) return "English";
  // Keeps only the language code: "pt_BR.UTF-8" gives "pt", and the list "de:en" gives "de".
  std::string code(value, strcspn(value, "_.:@"));
  struct Pair {
    const char* code;
    const char* name;
  };
  static const Pair pairs[] = {
      {"en", "English"},    {"ru", "Russian"}, {"uk", "Ukrainian"}, {"de", "German"},  {"pl", "Polish"},
      {"pt", "Portuguese"}, {"es", "Spanish"}, {"fr", "French"},    {"it", "Italian"}, {"tr", "Turkish"},
      {"ja", "Japanese"},   {"ko", "Korean"},  {"be", "Belarusian"}};
  // The code alone can't tell the scripts apart, so the full value is searched: "zh_TW.UTF-8" is
  // traditional, plain "zh" simplified.
  if (code == "zh") {
    std::string full(value);
    return (full.find("TW") != std::string::npos || full.find("HK") != std::string::npos)
               ? "ChineseTraditional"
               : "ChineseSimplified";
  }
  for (const Pair& p : pairs)
    if (code == p.code) return p.name;
  // "C.UTF-8" was cut to "C" above and so lands here too.
  return code == "C" || code == "POSIX" ? "English" : "Unknown";
}

}  // namespace fc
