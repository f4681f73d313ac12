/*
 * Keeps a growing list of timestamped events with named parameters and turns them into JSON text.
 * Record stamps an event, optionally echoes it, stores it and trims the oldest entries once a
 * limit is passed. The echo and the file writer share the ToJson helpers, so values look the same
 * in both.
 */
#include "engine/events/event_log.hpp"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

namespace fc {

namespace {

nlohmann::json ToJson(const Value& v) {
  struct Converter {
    nlohmann::json operator()(std::monostate) const { return nullptr; }
    nlohmann::json operator()(bool b) const { return b; }
    nlohmann::json operator()(int64_t i) const { return i; }
    nlohmann::json operator()(double d) const { return d; }
    nlohmann::json operator()(const std::string& s) const { return s; }
    nlohmann::json operator()(glm::vec2 v) const { return {v.x, v.y}; }
    nlohmann::json operator()(glm::vec3 v) const { return {v.x, v.y, v.z}; }
    nlohmann::json operator()(glm::vec4 v) const { return {v.x, v.y, v.z, v.w}; }
    nlohmann::json operator()(glm::quat q) const { return {q.x, q.y, q.z, q.w}; }
    // Object references print by the object's name.
    nlohmann::json operator()(ObjectHandle h) const { return Value(h).ToString(); }
    nlohmann::json operator()(const AssetName& a) const { return a.name; }
    // Lists may nest: each item goes back through ToJson, so a list inside a list becomes an array
    // inside an array.
    nlohmann::json operator()(const Value::List& list) const {
      nlohmann::json array = nlohmann::json::array();
      for (const Value& item : list) array.push_back(ToJson(item));
      return array;
    }
  };
  return std::visit(Converter{}, v.data());
}

nlohmann::json ToJson(const EventParams& params) {
  nlohmann::json object = nlohmann::json::object();
  for (const EventParam& p : params.items()) object[p.name] = ToJson(p.value);
  return object;
}

}  // namespace

// Going through Set means a repeated name keeps its first position but takes the last value.
EventParams::EventParams(std::initializer_list<EventParam> params) {
  for (const EventParam& p : params) Set(p.name, p.value);
}

void EventParams::Set(const std::string& name, Value value) {
  for (EventParam& p : items_)
    if (p.name == name) {
      p.value = std::move(value);
      return;
    }
  items_.push_back({name, std::move(value)});
}

// The pointer aims into items_, so a later Set that appends may leave it dangling.
const Value* EventParams::Find(std::string_view name) const {
  for (const EventParam& p : items_)
    if (p.name == name) return &p.value;
  return nullptr;
}

double EventParams::Number(std::string_view name, double fallback) const {
  double d;
  const Value* v = Find(name);
  return v && v->ToDouble(d) ? d : fallback;
}

bool EventParams::Flag(std::string_view name, bool fallback) const {
  bool b;
  const Value* v = Find(name);
  return v && v->ToBool(b) ? b : fallback;
}

std::string EventParams::Text(std::string_view name, std::string fallback) const {
  const Value* v = Find(name);
  // Only a stored string counts; a number is not converted and gives the fallback.
  const std::string* s = v ? v->Get<std::string>() : nullptr;
  return s ? *s : fallback;
}

void EventLog::Record(std::string kind, std::string name, EventParams params) {
  LoggedEvent e{std::move(kind), std::move(name), clock_ ? clock_() : 0.0, std::move(params)};
  // Printing has to come before the push below, which moves the event's contents away.
  if (echo)
    std::fprintf(stderr, "[%9.3f] %s %s %s\n", e.realTime, e.kind.c_str(), e.name.c_str(),
                 ToJson(e.params).dump().c_str());
  events_.push_back(std::move(e));
  if (limit_ > 0 && events_.size() > limit_) {
    // With a limit of 100, the 101st event gives drop = 101 - 50 = 51, leaving the newest 50. The
    // next trim is then 51 records away, so the cost of shifting the vector is spread out.
    const size_t drop = events_.size() - limit_ / 2;
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
  }
}

std::string EventLog::ToJsonLine(const LoggedEvent& e) {
  nlohmann::json line = {
      {"kind", e.kind}, {"name", e.name}, {"time", e.realTime}, {"params", ToJson(e.params)}};
  return line.dump();
}

bool EventLog::WriteJsonLines(const std::string& path) const {
  // Truncating replaces an earlier file, and only events still held are written, not dropped ones.
  std::ofstream out(path, std::ios::trunc);
  if (!out) return false;
  for (const LoggedEvent& e : events_) out << ToJsonLine(e) << '\n';
  // The lines sit in the stream's buffer until the flush; only the flush learns whether the disk took them.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace fc
