#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/engine.hpp"

namespace fc::test {

// A headless engine on the fixed 60 fps step with an empty scene, for tests that step frames.
class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(EngineOptions options = {}) : engine(std::move(options)) { SetInfoLogging(false); }

  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }
  // Runs frames until that much real time has passed.
  void Seconds(double seconds, double dt = 1.0 / 60.0) {
    double end = engine.time().unscaledTime() + seconds - 1e-9;
    while (engine.time().unscaledTime() < end) engine.RunFrame(dt);
  }

  Engine engine;
};

// Records every lifecycle call it receives, tagged with the object's name, into a shared list.
struct CallLog {
  std::vector<std::string> calls;
  void Add(const std::string& s) { calls.push_back(s); }
  int Count(const std::string& s) const {
    int n = 0;
    for (auto& c : calls) n += c == s;
    return n;
  }
};

}  // namespace fc::test
