#pragma once

#include <string>

#include "app/command_line.hpp"

namespace fc {
class Engine;
}

namespace firecrew {

// Sets up an engine for the game: device facts from the command line, the game's types, the project's
// layers, and the engine systems every run has (physics, tweens, audio, UI input). Rendering is added
// only where there is a window or an offscreen context.
void ConfigureGame(fc::Engine& engine, const CommandLine& commandLine);
// What starting the game means: its first scene, or the one the command line names. An empty string,
// or why it could not start.
std::string StartGame(fc::Engine& engine, const CommandLine& commandLine);

// The three ways the executable runs.
int RunScenarioMode(const CommandLine& commandLine);
int RunHeadless(const CommandLine& commandLine);
int RunWindowed(const CommandLine& commandLine);

}  // namespace firecrew
