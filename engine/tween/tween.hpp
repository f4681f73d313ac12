#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/transform.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_handle.hpp"

namespace fc {

class CanvasGroup;
class GameObject;
class RectTransform;
template <class T>
class Reflector;

// The tween facility as game code calls it: static operations on the running engine's `Tweens`.
// Every operation starts at once and returns a handle for its modifiers (delay, ease, from, loops,
// completion, real time), set in the same frame. Tweens run on game time unless told to ignore the
// time scale, and never stop one another: two tweens on one object both run. A tween whose target is
// destroyed ends quietly. A null target, or no running engine, gives an empty handle and no tween.
class Tween {
 public:
  // Scripts may cancel everything, ask whether an object is tweening and read runningCount.
  static void Reflect(Reflector<Tween>& r);

  // Runs the action once after that many seconds. With an owner, the call is dropped if the owner is
  // destroyed first and counts among the owner's tweens for Cancel and IsTweening.
  static TweenHandle DelayedCall(float seconds, std::function<void()> action);
  static TweenHandle DelayedCall(GameObject* owner, float seconds, std::function<void()> action);

  // A canvas group's alpha to a target.
  static TweenHandle Alpha(CanvasGroup* group, float to, float seconds);
  // Local scale of a scene object or UI element.
  static TweenHandle Scale(GameObject* object, glm::vec3 to, float seconds);
  // World position.
  static TweenHandle Move(GameObject* object, glm::vec3 to, float seconds);
  // A UI element's anchored position, z included.
  static TweenHandle MoveAnchored(RectTransform* element, glm::vec3 to, float seconds);
  static TweenHandle MoveAnchored(GameObject* element, glm::vec3 to, float seconds);
  static TweenHandle MoveLocal(GameObject* object, glm::vec3 to, float seconds);
  // Only the local y; x and z stay free for other code and tweens.
  static TweenHandle MoveLocalY(GameObject* object, float to, float seconds);
  // World and local orientation to Euler angles (degrees), by the shortest turn.
  static TweenHandle Rotate(GameObject* object, glm::vec3 eulerDegrees, float seconds);
  static TweenHandle RotateLocal(GameObject* object, glm::vec3 eulerDegrees, float seconds);
  // The local angle about y, tweened as a number: 0 to 359 turns almost all the way round.
  static TweenHandle RotateY(GameObject* object, float degrees, float seconds);
  // Adds a turn of that many degrees about an axis through the object, in world or local axes, on top
  // of any other rotation it gets. A restart loop turns back to the start before each run.
  static TweenHandle RotateAround(GameObject* object, glm::vec3 axis, float degrees, float seconds,
                                  Space space = Space::World);
  // The color of the element's image, written each step into every image among its descendants too.
  static TweenHandle Color(GameObject* element, glm::vec4 to, float seconds);
  // Calls onStep with the tweened color each step. The owner (may be null) bounds the tween's life.
  static TweenHandle ColorValue(GameObject* owner, std::function<void(glm::vec4)> onStep, glm::vec4 from,
                                glm::vec4 to, float seconds);
  // Calls onStep with the tweened number each step.
  static TweenHandle Value(GameObject* owner, std::function<void(float)> onStep, float from, float to,
                           float seconds);

  // Drops every running tween and every pending delayed call; none of their actions run afterwards.
  static void CancelAll();
  // Drops the tweens and owned delayed calls of one object (not of its children).
  static void Cancel(GameObject* object);
  static bool IsTweening(GameObject* object);
};

}  // namespace fc
