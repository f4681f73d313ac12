#pragma once

namespace fc {

// Registers every component and class of the engine with the type registry, once per process. Each
// subsystem adds its own types here.
void RegisterEngineTypes();

}  // namespace fc
