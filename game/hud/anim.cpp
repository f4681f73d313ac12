/*
 * Starts up to three independent tweens on the element when it is enabled: scale, move and color.
 * Each block works out its start and end, creates the tween and passes it to one helper, which
 * sets ease, real time, and either the loop or the delay. A flag set at the end keeps later
 * enables from starting them again.
 */
#include "game/hud/anim.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

namespace {

// Loops go there and back without end and start at once; one-shots wait a moment, so that the element
// is seen in its start state first.
void Shape(fc::TweenHandle& h, fc::Ease ease, bool loop) {
  h.SetEase(ease).SetIgnoreTimeScale();
  if (loop)
    h.SetLoopPingPong(0);
  else
    h.SetDelay(Anim::kOneShotDelay);
}

}  // namespace

void Anim::OnEnable() {
  // The flag is reflected as well, so an element that has it set before its first enable skips the
  // animation.
  if (startAnim) return;
  fc::GameObject& go = gameObject();

  if (scale) {
    // A factor, not an absolute scale: an element at 2 with scaleTo 0.5 ends at 1.
    glm::vec3 target = go.transform().localScale() * scaleTo;
    fc::TweenHandle h = fc::Tween::Scale(&go, target, scaleTime);
    Shape(h, scaleEaseType, scaleLoop);
  }

  if (move) {
    if (auto* rect = go.GetComponent<fc::RectTransform>()) {
      glm::vec3 current(rect->anchoredPosition.x, rect->anchoredPosition.y, 0.0f);
      glm::vec3 start = moveFrom ? moveVector3 : current;
      // With moveFrom, moveVector3 (0, -200) and the element at (0, 50), it jumps to -200 and
      // travels back to 50.
      glm::vec3 end = moveFrom ? current : moveVector3;
      rect->SetAnchoredPosition({start.x, start.y});
      fc::TweenHandle h = fc::Tween::MoveAnchored(rect, end, moveTime);
      if (moveLoop) h.SetFrom(start);
      Shape(h, moveEaseType, moveLoop);
    }
  }

  if (color) {
    if (auto* image = go.GetComponent<fc::Image>()) {
      // Both ends are read before the image's color is overwritten with the start.
      glm::vec4 start = colorFrom ? colorSet : image->color;
      glm::vec4 end = colorFrom ? image->color : colorSet;
      image->color = start;
      fc::TweenHandle h = fc::Tween::Color(&go, end, colorTime);
      Shape(h, colorEaseType, colorLoop);
    }
  }

  startAnim = true;
}

void Anim::Reflect(fc::Reflector<Anim>& r) {
  r.Field("scale", &Anim::scale)
      .Field("scaleLoop", &Anim::scaleLoop)
      .Field("scaleTo", &Anim::scaleTo)
      .Field("scaleTime", &Anim::scaleTime)
      .Field("scaleEaseType", &Anim::scaleEaseType)
      .Field("move", &Anim::move)
      .Field("moveLoop", &Anim::moveLoop)
      .Field("moveFrom", &Anim::moveFrom)
      .Field("moveVector3", &Anim::moveVector3)
      .Field("moveTime", &Anim::moveTime)
      .Field("moveEaseType", &Anim::moveEaseType)
      .Field("color", &Anim::color)
      .Field("colorLoop", &Anim::colorLoop)
      .Field("colorFrom", &Anim::colorFrom)
      .Field("colorSet", &Anim::colorSet)
      .Field("colorTime", &Anim::colorTime)
      .Field("colorEaseType", &Anim::colorEaseType)
      .Field("startAnim", &Anim::startAnim);
}

}  // namespace game
