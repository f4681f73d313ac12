#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace fc {

template <class T>
class Reflector;

// An on-screen control that the game reads by name through TouchControls: a joystick, a touch pad or
// a button, each a widget with an Image that catches touches.
//
// A hidden control (visible false) has the graphics of its object and children switched off, so it is
// neither drawn nor touched; a deactivated one (activated false) is drawn but ignores touches. Either
// way, and while its object is inactive, it reads as released and zero. Hiding or deactivating a held
// control lets go of it: it stays released until a new touch.
//
// Values are taken once per frame (Latch, at the start of the frame), so a read gives the same answer
// all frame long.
class TouchControl : public Component, public PointerHandler {
 public:
  static void Reflect(Reflector<TouchControl>& r);

  TouchControl();
  ~TouchControl() override;

  // The name SetControlVisible and SetControlActivated use; a button is also read by it.
  std::string controlName;
  bool visible = true;
  bool activated = true;

  void SetVisible(bool v);
  void SetActivated(bool a);
  // Reads as anything but released and zero.
  bool IsLive() const;

  // Whether this control answers to the name for visibility and activation (its own name, or the names
  // of the axes it gives).
  virtual bool HasName(std::string_view name) const { return controlName == name; }
  virtual bool GivesAxis(std::string_view /*name*/) const { return false; }
  virtual bool GivesButton(std::string_view /*name*/) const { return false; }
  // The values taken at the last latch; callers check IsLive first.
  virtual float Axis(std::string_view /*name*/) const { return 0.0f; }
  virtual bool Held() const { return false; }
  virtual bool Down() const { return false; }
  // Takes this frame's values from the touches since the last latch.
  virtual void Latch() = 0;

  bool AcceptsPointer() const override { return visible && activated; }
  void OnEnable();
  void OnDisable();

  // Every control alive in the process, in creation order.
  static const std::vector<TouchControl*>& All();

 protected:
  // Forgets the touch holding it and every value, as when the finger is lifted.
  virtual void ResetInput() = 0;
  // The touch that holds it, -1 for none. A second finger on a held control is ignored.
  int pointerId_ = -1;

 private:
  void ApplyVisibility();
  std::vector<Ref<Component>> hiddenGraphics_;
  bool graphicsHidden_ = false;
};

}  // namespace fc
