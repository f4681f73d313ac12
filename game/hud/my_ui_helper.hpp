#pragma once

#include <functional>

#include <glm/glm.hpp>

namespace fc {
template <class T>
class Reflector;
class GameObject;
class CanvasGroup;
}  // namespace fc

namespace game {

// The transitions every screen uses: a panel fades in while it settles from 1.1 to its size, fades out
// and switches off, or fades to a given alpha; an image changes color. All run on real time, so panels
// move at full speed while the game is paused by a tiny time scale. A panel without a canvas group gets
// one on its first transition.
//
// A new transition on a panel takes its alpha over from one still running, so the latest show or hide
// decides whether the panel ends visible (a hide followed at once by a show leaves it shown). The scale
// settle and its completion action are never cut short.
class MyUIHelper {
 public:
  static void Reflect(fc::Reflector<MyUIHelper>& r);

  static constexpr float kTime = 0.25f;
  static constexpr float kShowScale = 1.1f;

  // Alpha to 0 at once, activate, then alpha 0 to 1 and scale 1.1 to 1 (times its rest scale) over 0.25 s
  // (ease-in sine).
  static void ShowPanel(fc::GameObject* panel);
  // The same; onCompleteAction runs when the scale settle ends, 0.25 s of real time later.
  static void ShowPanel(fc::GameObject* panel, std::function<void()> onCompleteAction);
  // Alpha from its current value to 0 over 0.25 s, then deactivate. Stays clickable while it fades.
  static void HidePanel(fc::GameObject* panel);
  // The image's color from what it is now to color over time seconds, after delay seconds, linear.
  static void SetColor(fc::GameObject* object, glm::vec4 color, float time, float delay);
  // Alpha from its current value to alpha over 0.25 s; the active state is left alone.
  static void Fade(fc::GameObject* object, float alpha);

  static fc::CanvasGroup* CanvasGroupOf(fc::GameObject& panel);

  // The size a panel settles to when shown: 1 unless the player scaled it (ControlLayout). Setting it
  // scales the panel now too.
  static void SetRestScale(fc::GameObject& panel, float scale);
  static float RestScale(const fc::GameObject& panel);
};

}  // namespace game
