#include "game/menus/click_sound.hpp"

#include "engine/scene/reflector.hpp"
#include "engine/scene/resources.hpp"

namespace game {

fc::Ref<ClickSound> ClickSound::clickSound;
bool ClickSound::init = false;

void ClickSound::Click() {}

void ClickSound::Reflect(fc::Reflector<ClickSound>& r) {
  r.Static("clickSound", &clickSound)
      .Static("init", &init)
      .Field("clickAudioClip", &ClickSound::clickAudioClip)
      .StaticOp("Click", &Click);
}

}  // namespace game
