#include "game/menus/color_blind_look.hpp"

#include <algorithm>

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/image.hpp"
#include "game/core/my_game_saver.hpp"

namespace game {

void ColorBlindLook::OnEnable() {
  Apply(MyGameSaver::CColorBlind() != 0);
}

glm::vec4 ColorBlindLook::Safe(glm::vec4 own) const {
  // A see-through marker (the ladder's window frame) stays as see-through.
  return {glm::vec3(safeColor), safeColor.a * own.a};
}

void ColorBlindLook::Apply(bool safe) {
  // The data's colors are taken once, before any change, so switching back restores them exactly.
  if (!remembered_) {
    remembered_ = true;
    for (const auto& r : renderers) {
      rendererColors_.push_back(r ? r->color : glm::vec4(1.0f));
      rendererGlows_.push_back(r ? r->emission : glm::vec3(0.0f));
    }
    for (const auto& i : images) imageColors_.push_back(i ? i->color : glm::vec4(1.0f));
  }
  for (size_t k = 0; k < renderers.size(); ++k)
    if (fc::MeshRenderer* r = renderers[k].get()) {
      r->color = safe ? Safe(rendererColors_[k]) : rendererColors_[k];
      // A glowing marker glows in its safe color, as bright as before.
      const glm::vec3 glow = rendererGlows_[k];
      const float strength = std::max({glow.r, glow.g, glow.b});
      r->emission = safe && strength > 0.0f ? glm::vec3(safeColor) * strength : glow;
    }
  for (size_t k = 0; k < images.size(); ++k)
    if (fc::Image* i = images[k].get()) i->color = safe ? Safe(imageColors_[k]) : imageColors_[k];
}

void ColorBlindLook::Reflect(fc::Reflector<ColorBlindLook>& r) {
  r.Field("renderers", &ColorBlindLook::renderers)
      .Field("images", &ColorBlindLook::images)
      .Field("safeColor", &ColorBlindLook::safeColor)
      .Op("Apply", &ColorBlindLook::Apply);
}

}  // namespace game
