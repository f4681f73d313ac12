/*
 * Checks the camera's mapping from world to screen and the frustum built from its matrices,
 * without needing a GL context. A default camera sits at the origin and looks along +Z, with
 * screen y growing downwards.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera_view.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/mesh_factory.hpp"

namespace fc {
namespace {

TEST(CameraViewTest, WorldAxesLandWhereThePlayerExpects) {
  CameraView camera;
  const glm::vec3 centre = camera.WorldToScreen({0, 0, 10}, 1280, 720);
  EXPECT_NEAR(centre.x, 640.0f, 0.01f);
  EXPECT_NEAR(centre.y, 360.0f, 0.01f);
  EXPECT_GT(camera.WorldToScreen({1, 0, 10}, 1280, 720).x, 640.0f);
  EXPECT_LT(camera.WorldToScreen({0, 1, 10}, 1280, 720).y, 360.0f);
  EXPECT_LT(camera.WorldToScreen({0, 0, -10}, 1280, 720).z, 0.0f) << "behind the camera";
}

TEST(CameraViewTest, OrthographicSizeIsHalfTheVisibleHeight) {
  CameraView camera;
  camera.orthographic = true;
  camera.orthographicSize = 4.0f;
  // Half the visible height is 4, so y = 4 lands on the top row. A 200 x 100 screen is twice as
  // wide as high, which puts the right edge at x = 8.
  EXPECT_NEAR(camera.WorldToScreen({0, 4, 10}, 200, 100).y, 0.0f, 0.01f);
  EXPECT_NEAR(camera.WorldToScreen({8, 0, 10}, 200, 100).x, 200.0f, 0.01f);
}

TEST(FrustumTest, KeepsWhatTheCameraSeesAndDropsTheRest) {
  CameraView camera;
  camera.farClip = 100.0f;
  const Frustum frustum(camera.ProjectionMatrix(16.0f / 9.0f) * camera.ViewMatrix());
  const Bounds box = MeshFactory::Box().ComputeBounds();
  struct Case {
    glm::vec3 at;
    bool visible;
  };
  // The last two cases straddle a plane: one box surrounds the region at the camera, the other has
  // its centre at 100.4, past the far plane at 100, but its front reaches back inside.
  const Case cases[] = {{{0, 0, 10}, true},   {{0, 0, -10}, false}, {{0, 0, 150}, false},
                        {{80, 0, 10}, false}, {{0, 0, 0.1f}, true}, {{0, 0, 100.4f}, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(frustum.Intersects(box, glm::translate(glm::mat4(1.0f), c.at)), c.visible)
        << c.at.x << "," << c.at.y << "," << c.at.z;
  }
  // A long thin object whose centre is outside but whose end reaches in.
  const glm::mat4 pole = glm::scale(glm::translate(glm::mat4(1.0f), {30, 0, 10}), {50, 1, 1});
  EXPECT_TRUE(frustum.Intersects(box, pole));
}

}  // namespace
}  // namespace fc
