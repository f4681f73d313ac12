#include "game/menus/click_sound.hpp"

#include "engine/audio/one_shot_sound.hpp"
#include "engine/engine.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"

namespace game {

fc::Ref<ClickSound> ClickSound::clickSound;
bool ClickSound::init = false;

void ClickSound::Click() {
  // The click object is made on the first click and then lives for the process; a new engine (a test,
  // a tool) gets a new one.
  if (!clickSound) {
    fc::Engine& engine = *fc::Engine::Current();
    fc::GameObject* go = engine.Instantiate(engine.resources().GetTemplate("ClickSound"));
    if (go) {
      engine.DontDestroyOnLoad(go);
      clickSound = go->GetComponent<ClickSound>();
    }
    init = true;
  }
  if (clickSound) fc::PlayOneShotSound(clickSound->clickAudioClip);
}

void ClickSound::Reflect(fc::Reflector<ClickSound>& r) {
  r.Static("clickSound", &clickSound)
      .Static("init", &init)
      .Field("clickAudioClip", &ClickSound::clickAudioClip)
      .StaticOp("Click", &Click);
}

}  // namespace game
