#include "game/services/analytics_manager.hpp"

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"

namespace game {

void AnalyticsManager::StartLevel(int a) {
  Send("StartLevel", "level", a);
}
void AnalyticsManager::DiscardLevel(int a) {
  Send("DiscardLevel", "level", a);
}
void AnalyticsManager::DoneLevel(int a) {
  Send("DoneLevel", "level", a);
}
void AnalyticsManager::BuyCar(int a) {
  Send("BuyCar", "car", a);
}

void AnalyticsManager::Send(const std::string& eventName, const std::string& parameter, int value) {
  fc::Engine& engine = *fc::Engine::Current();
  fc::EventLog& log = engine.events();
  log.Record("analytics", eventName, {{parameter, value}});

  const std::string& dataDir = engine.options().dataDir;
  if (dataDir.empty()) return;
  std::filesystem::path path = std::filesystem::path(dataDir) / kFileName;
  static bool reported = false;
  auto reportOnce = [&](const std::string& what) {
    if (!reported) fc::LogError("analytics", path.string() + ": " + what);
    reported = true;
  };
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) >= maxFileBytes && !ec) {
    // The full file makes way; without a rename it goes, since a capped file matters more than old events.
    std::filesystem::rename(path, std::filesystem::path(dataDir) / kPreviousFileName, ec);
    if (ec) {
      reportOnce("cannot rotate (" + ec.message() + "); its events are dropped");
      std::filesystem::remove(path, ec);
    }
  }
  std::ofstream out(path, std::ios::app);
  // The flush is what hands the line to the disk, so it is the one that tells whether the disk took it.
  if (out) out << fc::EventLog::ToJsonLine(log.events().back()) << '\n' << std::flush;
  if (!out) reportOnce("cannot append; events stay in the event log only");
}

void AnalyticsManager::Reflect(fc::Reflector<AnalyticsManager>& r) {
  r.StaticOp("StartLevel", &StartLevel)
      .StaticOp("DiscardLevel", &DiscardLevel)
      .StaticOp("DoneLevel", &DoneLevel)
      .StaticOp("BuyCar", &BuyCar);
}

}  // namespace game
