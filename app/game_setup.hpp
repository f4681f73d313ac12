#pragma once

#include <string>

#include "app/command_line.hpp"

namespace fc {
class Engine;
}

namespace firecrew {

// The game's first scene.
inline constexpr const char* kStartScene = "Start";

// Where the game's data is: the command line's --assets, or the build's own data.
std::string AssetsDir(const CommandLine& commandLine);

// Sets up an engine for the game: device facts from the command line, the game's types, the project's
// layers, and the engine systems every run has (physics, tweens, audio, UI input). Rendering is added
// only where there is a window or an offscreen context.
void ConfigureGame(fc::Engine& engine, const CommandLine& commandLine);
// What starting the game means: its first scene, or the one the command line names. An empty string,
// or why it could not start.
std::string StartGame(fc::Engine& engine, const CommandLine& commandLine);

// Checks the names the command line gives against the game's data: the scene of --scene and the
// language of --language (whose column it fills in). An empty string, or what is wrong, listing the
// names there are.
std::string CheckNames(CommandLine& commandLine);

}  // namespace firecrew
