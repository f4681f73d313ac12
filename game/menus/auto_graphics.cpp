#include "game/menus/auto_graphics.hpp"

#include "engine/scene/reflector.hpp"

namespace game {

void AutoGraphics::Reflect(fc::Reflector<AutoGraphics>& r) {
  r.StaticOp("StartAutoGraphics", &AutoGraphics::StartAutoGraphics);
}

void AutoGraphics::StartAutoGraphics() {}

}  // namespace game
