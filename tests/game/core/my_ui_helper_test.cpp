/*
 * Checks timed changes of UI elements: panels shown, hidden and faded through MyUIHelper, and the
 * move, scale and color effects of Anim. Each test starts a transition, advances real time in
 * steps placed just before and after an expected moment, and reads alpha, scale, position or
 * color. Several run with the time scale near zero, because menus must keep moving while the game
 * is paused. Where two transitions meet on one panel, the later one has to decide the outcome.
 */
#include "game/hud/my_ui_helper.hpp"

#include "engine/tween/tween.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/hud/anim.hpp"
#include "game_fixture.hpp"

namespace game::test {
namespace {

class PanelTransitionTest : public GameTest {
 protected:
  fc::GameObject* MakePanel(bool active) {
    fc::GameObject* panel = engine.CreateObject("panel");
    panel->AddComponent<fc::RectTransform>();
    panel->SetActive(active);
    return panel;
  }
  // Needs a canvas group, which MakePanel does not add; call it after ShowPanel, HidePanel or Fade
  // has run on the panel.
  static float Alpha(fc::GameObject* panel) { return panel->GetComponent<fc::CanvasGroup>()->alpha; }
  static float ScaleX(fc::GameObject* panel) { return panel->transform().localScale().x; }
  // Nearly stops scaled time: a quarter of a real second counts as 0.000025.
  void Pause() { engine.time().SetTimeScale(0.0001f); }
};

TEST_F(PanelTransitionTest, ShowAndHideKeepTheirScheduleWhilePaused) {
  Pause();
  fc::GameObject* panel = MakePanel(false);
  int completions = 0;
  // The start values are set within the call, so the panel is active but fully transparent before
  // the first frame.
  MyUIHelper::ShowPanel(panel, [&] { ++completions; });
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
  EXPECT_FLOAT_EQ(ScaleX(panel), 1.1f);

  Seconds(0.125);
  EXPECT_GT(Alpha(panel), 0.05f);
  EXPECT_LT(Alpha(panel), 0.95f);
  EXPECT_EQ(completions, 0);
  // 0.225 seconds have passed and the callback is still to come; after 0.275 it must have run
  // exactly once.
  Seconds(0.1);
  EXPECT_EQ(completions, 0);
  Seconds(0.05);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
  EXPECT_FLOAT_EQ(ScaleX(panel), 1.0f);

  MyUIHelper::HidePanel(panel);
  // The panel stays active until its fade has ended, between 0.2 and 0.3 seconds. Unlike showing,
  // hiding leaves the scale at 1.
  Seconds(0.2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(ScaleX(panel), 1.0f);
  Seconds(0.1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
}

TEST_F(PanelTransitionTest, ShowingAShownPanelBlinks) {
  fc::GameObject* panel = MakePanel(false);
  MyUIHelper::ShowPanel(panel);
  Seconds(0.3);
  ASSERT_FLOAT_EQ(Alpha(panel), 1.0f);
  // Showing does not check whether the panel is already visible: alpha goes back to 0 and scale to
  // 1.1 at once.
  MyUIHelper::ShowPanel(panel);
  EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
  EXPECT_FLOAT_EQ(ScaleX(panel), 1.1f);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
  // The canvas group was added once and reused.
  EXPECT_EQ(panel->GetComponents<fc::CanvasGroup>().size(), 1u);
}

TEST_F(PanelTransitionTest, HideAfterFadeStartsFromTheFadedAlpha) {
  fc::GameObject* panel = MakePanel(true);
  MyUIHelper::Fade(panel, 0.25f);
  Seconds(0.3);
  ASSERT_FLOAT_EQ(Alpha(panel), 0.25f);
  EXPECT_TRUE(panel->activeSelf());
  MyUIHelper::HidePanel(panel);
  Frames(1);
  // One frame into the hide, alpha is just below 0.25. A fade that started from 1 would jump above
  // it.
  EXPECT_LE(Alpha(panel), 0.25f);
  EXPECT_GT(Alpha(panel), 0.2f);
  Seconds(0.3);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
}

// The later transition decides: a show right after a hide leaves the panel shown.
TEST_F(PanelTransitionTest, AShowRightAfterAHideWins) {
  fc::GameObject* panel = MakePanel(true);
  MyUIHelper::HidePanel(panel);
  MyUIHelper::ShowPanel(panel);
  // Longer than either transition, so an end step left over from the hide would have switched the
  // panel off by now.
  Seconds(0.5);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);

  MyUIHelper::ShowPanel(panel);
  // Now the other way round: the show is cut off partway and must not bring the panel back.
  Seconds(0.1);
  MyUIHelper::HidePanel(panel);
  Seconds(0.5);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PanelTransitionTest, SetColorArrivesAfterDelayPlusTimeOfRealTime) {
  for (float scale : {1.0f, 0.0001f}) {
    engine.time().SetTimeScale(scale);
    fc::GameObject* star = MakePanel(true);
    auto* image = star->AddComponent<fc::Image>();
    image->color = {0.2f, 0.2f, 0.2f, 1.0f};
    const glm::vec4 target{1.0f, 0.8f, 0.0f, 1.0f};
    MyUIHelper::SetColor(star, target, 0.15f, 1.5f);
    // The change runs from 1.5 to 1.5 + 0.15 = 1.65 seconds. The checks fall at 1.49 (untouched),
    // 1.61 (on its way) and 1.66 (arrived).
    Seconds(1.49);
    EXPECT_EQ(image->color, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f)) << scale;
    Seconds(0.12);
    EXPECT_NE(image->color, target) << scale;
    EXPECT_GT(image->color.r, 0.2f) << scale;
    Seconds(0.05);
    EXPECT_EQ(image->color, target) << scale;
  }
}

TEST_F(PanelTransitionTest, SetColorReadsTheColorAtTheCall) {
  fc::GameObject* star = MakePanel(true);
  auto* image = star->AddComponent<fc::Image>();
  image->color = {0, 0, 0, 1};
  MyUIHelper::SetColor(star, {1, 1, 1, 1}, 1.0f, 0.0f);
  // Half of the one second from black to white gives about 0.5.
  Seconds(0.5);
  EXPECT_NEAR(image->color.r, 0.5f, 0.02f);
  // This panel has no Image, and the call must cope with that.
  MyUIHelper::SetColor(MakePanel(true), {1, 1, 1, 1}, 1.0f, 0.0f);
}

class AnimTest : public PanelTransitionTest {
 protected:
  // An element with its Anim set up before the first enable, as data would.
  Anim* MakeElement(const std::function<void(Anim&)>& setUp, glm::vec3 anchored = glm::vec3(0.0f)) {
    // Created inactive, so that setUp fills in the fields before Anim is enabled for the first
    // time.
    fc::GameObject* go = MakePanel(false);
    go->GetComponent<fc::RectTransform>()->anchoredPosition = anchored;
    auto* image = go->AddComponent<fc::Image>();
    image->color = {1, 1, 1, 1};
    Anim* anim = go->AddComponent<Anim>();
    setUp(*anim);
    go->SetActive(true);
    return anim;
  }
  static fc::RectTransform* Rect(Anim* a) { return a->gameObject().GetComponent<fc::RectTransform>(); }
};

TEST_F(AnimTest, AOneShotMoveFromJumpsWaitsThenSlides) {
  Anim* anim = MakeElement([](Anim& a) {
    a.move = true;
    a.moveFrom = true;
    a.moveLoop = false;
    a.moveVector3 = {0, -400, 0};
  });
  // The jump to the start offset happens on enabling, before any frame, so the element is not seen
  // at its resting place first.
  EXPECT_EQ(Rect(anim)->anchoredPosition2D(), glm::vec2(0, -400));
  Seconds(0.08);
  EXPECT_EQ(Rect(anim)->anchoredPosition2D(), glm::vec2(0, -400));
  // At 0.38 seconds the slide is under way; at 0.63 it has reached the anchored position the
  // element was given, here 0.
  Seconds(0.3);
  float midway = Rect(anim)->anchoredPosition.y;
  EXPECT_GT(midway, -400.0f);
  EXPECT_LT(midway, 0.0f);
  Seconds(0.25);
  EXPECT_NEAR(Rect(anim)->anchoredPosition.y, 0.0f, 1e-3f);
}

TEST_F(AnimTest, AScaleLoopGoesThereAndBackOnRealTime) {
  Pause();
  Anim* anim = MakeElement([](Anim& a) {
    a.scale = true;
    a.scaleTo = 0.5f;
    a.scaleEaseType = fc::Ease::linear;
  });
  // One way takes half a second: from 1 to 0.5, then back to 1 after a full second, although
  // scaled time stands almost still.
  Seconds(0.5);
  EXPECT_NEAR(ScaleX(&anim->gameObject()), 0.5f, 0.02f);
  Seconds(0.5);
  EXPECT_NEAR(ScaleX(&anim->gameObject()), 1.0f, 0.02f);
}

TEST_F(AnimTest, EnablingAgainNeitherRestartsNorStacks) {
  Anim* anim = MakeElement([](Anim& a) {
    a.color = true;
    a.colorSet = {1, 0, 0, 1};
    a.scale = true;
    a.scaleTo = 2.0f;
  });
  auto* image = anim->gameObject().GetComponent<fc::Image>();
  Seconds(0.25);
  size_t running = fc::Tweens::Of(engine).runningCount();
  // One tween for the color and one for the scale.
  EXPECT_EQ(running, 2u);
  glm::vec4 before = image->color;
  anim->gameObject().SetActive(false);
  anim->gameObject().SetActive(true);
  // A restart would change the color, and a second set of tweens would raise the count to 4.
  EXPECT_EQ(fc::Tweens::Of(engine).runningCount(), running);
  EXPECT_EQ(image->color, before);
}

TEST_F(AnimTest, AColorFromStartsAtTheSetColorAndEndsAtTheImages) {
  Anim* anim = MakeElement([](Anim& a) {
    a.color = true;
    a.colorLoop = false;
    a.colorFrom = true;
    a.colorSet = {0, 0, 1, 1};
    a.colorTime = 0.2f;
  });
  auto* image = anim->gameObject().GetComponent<fc::Image>();
  EXPECT_EQ(image->color, glm::vec4(0, 0, 1, 1));
  // Twice colorTime. The element ends at white, the color MakeElement gave the image before Anim
  // was enabled.
  Seconds(0.4);
  EXPECT_EQ(image->color, glm::vec4(1, 1, 1, 1));
}

}  // namespace
}  // namespace game::test
