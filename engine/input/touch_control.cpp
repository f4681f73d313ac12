/*
 * Holds what on-screen controls share: a process-wide list that constructors and destructors
 * maintain, and the visible and activated switches. Turning either off calls ResetInput first, so
 * a held control lets go at once. Hiding also disables the graphics below the object and remembers
 * which ones, for showing them again.
 */
#include "engine/input/touch_control.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace fc {

namespace {

std::vector<TouchControl*>& Registry() {
  // Created on first use, so it exists before the first control adds itself.
  static std::vector<TouchControl*> controls;
  return controls;
}

}  // namespace

void TouchControl::Reflect(Reflector<TouchControl>& r) {
  r.Field("controlName", &TouchControl::controlName)
      .Field("visible", &TouchControl::visible)
      .Field("activated", &TouchControl::activated)
      .Property("held", &TouchControl::Held)
      .Op("SetVisible", &TouchControl::SetVisible)
      .Op("SetActivated", &TouchControl::SetActivated);
}

TouchControl::TouchControl() {
  Registry().push_back(this);
}

TouchControl::~TouchControl() {
  std::erase(Registry(), this);
}

const std::vector<TouchControl*>& TouchControl::All() {
  return Registry();
}

void TouchControl::SetVisible(bool v) {
  if (!v) ResetInput();
  visible = v;
  ApplyVisibility();
}

void TouchControl::SetActivated(bool a) {
  if (!a) ResetInput();
  activated = a;
}

bool TouchControl::IsLive() const {
  return visible && activated && enabled() && gameObject().activeInHierarchy();
}

void TouchControl::OnEnable() {
  // Brings the graphics in line with the visible field, which may have been set without
  // SetVisible.
  ApplyVisibility();
}

void TouchControl::OnDisable() {
  ResetInput();
}

void TouchControl::ApplyVisibility() {
  // graphicsHidden_ records what was last applied, so repeated calls with the same value change
  // nothing.
  if (!visible && !graphicsHidden_) {
    // Only what was showing is switched off, so showing the control again restores its own look.
    for (Image* image : gameObject().GetComponentsInChildren<Image>(true))
      if (image->enabled()) {
        image->SetEnabled(false);
        hiddenGraphics_.emplace_back(image);
      }
    for (Text* text : gameObject().GetComponentsInChildren<Text>(true))
      if (text->enabled()) {
        text->SetEnabled(false);
        hiddenGraphics_.emplace_back(text);
      }
    graphicsHidden_ = true;
  } else if (visible && graphicsHidden_) {
    // A graphic destroyed while hidden gives a null reference and is skipped.
    for (const Ref<Component>& graphic : hiddenGraphics_)
      if (Component* c = graphic.get()) c->SetEnabled(true);
    hiddenGraphics_.clear();
    graphicsHidden_ = false;
  }
}

}  // namespace fc
