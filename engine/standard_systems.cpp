#include "engine/standard_systems.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/engine.hpp"
#include "engine/input/touch_controls_system.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/services/ad_services.hpp"
#include "engine/tween/tweens.hpp"

namespace fc {

// The systems are stepped in the order they are added, so this order is the frame's: input first (it
// feeds every step of the frame), physics, then tweens before audio (a tween's completion may start a
// sound that should reach the device this frame). Rendering is added last, by the app, where there is
// a screen. The ad services come after the devices, so that a tap that closes an ad and the ad's own
// end are seen in the same frame. Every one is here from the start because adding a system from inside
// another system's step would change the list under its iteration.
void AddStandardSystems(Engine& engine) {
  InstallInputSystems(engine);
  engine.AddSystem<PhysicsSystem>();
  engine.AddSystem<Tweens>(engine.time());
  AudioSystem::Install(engine);
  engine.AddSystem<AdServices>(engine);
}

}  // namespace fc
