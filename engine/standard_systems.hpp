#pragma once

namespace fc {

class Engine;

// Adds the systems every engine runs with, headless or not: input, physics, tweens, audio.
void AddStandardSystems(Engine& engine);

}  // namespace fc
