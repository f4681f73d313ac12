/*
 * Installs the engine's types and systems on a Runtime, keeping Current() set from before that
 * setup until Shutdown() has returned.
 */
#include "engine/engine.hpp"

#include "engine/register_engine_types.hpp"
#include "engine/standard_systems.hpp"

namespace fc {

namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineOptions options) : Runtime(std::move(options)) {
  current = this;
  RegisterEngineTypes();
  AddStandardSystems(*this);
}

Engine::~Engine() {
  Shutdown();
  current = nullptr;
}

Engine* Engine::Current() {
  return current;
}

}  // namespace fc
