#pragma once

namespace game {

// Registers every component and static class of the game with fc::TypeRegistry under its design name.
// The executable and the game tests call it once, after fc::RegisterEngineTypes; calling again is harmless.
void RegisterGameTypes();

}  // namespace game
