#pragma once

#include <string>

#include "app/command_line.hpp"
#include "app/game_setup.hpp"

namespace fc {
class Engine;
struct AudioClip;
struct ScenarioOptions;
}  // namespace fc

namespace firecrew {

class GameScenarioDriver;
// How scenario scripts run in this game: its types and systems, its start, its input driver.
fc::ScenarioOptions ScenarioOptionsFor(const CommandLine& commandLine, GameScenarioDriver& driver);
// A window (or an offscreen context without a display) that draws the game.
void AddWindow(fc::Engine& engine, const CommandLine& commandLine);
// Writes a scenario run's error output to stderr, each line with the executable's prefix.
void PrintPrefixed(const std::string& text);
// Writes a captured mix (--sound-out) to `file`. True with the line that says how long and how loud it
// is ("19.0 s of sound in m.wav: peaks at -2.0 dBFS, loudness -17.6 dBFS, no clipped samples"); false
// with the line that says why nothing was written.
bool WriteSound(const fc::AudioClip& mix, const std::string& file, std::string& line);

// The ways the executable runs.
int RunScenarioMode(const CommandLine& commandLine);
// The built-in tour with a line a moment of what happens, in a window or headless.
int RunDemo(const CommandLine& commandLine, bool window);
int RunHeadless(const CommandLine& commandLine);
int RunWindowed(const CommandLine& commandLine);

}  // namespace firecrew
