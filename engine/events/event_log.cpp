#include "engine/events/event_log.hpp"

#include <cstdio>
#include <fstream>

namespace fc {

void EventLog::Record(std::string kind, std::string name, nlohmann::json params) {
  LoggedEvent e{std::move(kind), std::move(name), clock_ ? clock_() : 0.0, std::move(params)};
  if (echo)
    std::fprintf(stderr, "[%9.3f] %s %s %s\n", e.realTime, e.kind.c_str(), e.name.c_str(),
                 e.params.dump().c_str());
  events_.push_back(std::move(e));
}

nlohmann::json EventLog::ToJson(const LoggedEvent& e) {
  return {{"kind", e.kind}, {"name", e.name}, {"time", e.realTime}, {"params", e.params}};
}

bool EventLog::WriteJsonLines(const std::string& path) const {
  std::ofstream out(path, std::ios::trunc);
  if (!out) return false;
  for (const LoggedEvent& e : events_) out << ToJson(e).dump() << '\n';
  // The lines sit in the stream's buffer until the flush; only the flush learns whether the disk took them.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace fc
