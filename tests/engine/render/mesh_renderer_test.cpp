#include "engine/render/mesh_renderer.hpp"

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "support/engine_fixture.hpp"

namespace fc {
namespace {

class MeshVisibilityTest : public test::EngineTest {
 protected:
  MeshVisibilityTest() { engine.NewEmptyScene("Test"); }
  MeshRenderer* Mesh(glm::vec3 at, int layer = 0) {
    GameObject* go = engine.CreateObject("Mesh");
    go->layer = layer;
    go->transform().SetPosition(at);
    return go->AddComponent<MeshRenderer>();
  }
  Camera* CameraAt(glm::vec3 at) {
    GameObject* go = engine.CreateObject("Camera");
    go->transform().SetPosition(at);
    return go->AddComponent<Camera>();
  }
};

// Headless, where nothing is drawn, a mesh counts as seen when some enabled camera has it in view.
TEST_F(MeshVisibilityTest, AMeshIsVisibleInsideTheViewOfAnEnabledCamera) {
  MeshRenderer* ahead = Mesh({0, 0, 20});
  MeshRenderer* behind = Mesh({0, 0, -20});
  MeshRenderer* wide = Mesh({40, 0, 20});
  EXPECT_FALSE(ahead->isVisible()) << "no camera, nobody sees it";
  Camera* camera = CameraAt({0, 0, 0});
  EXPECT_TRUE(ahead->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_FALSE(wide->isVisible()) << "far off to the side";
  // Just past the edge of a 16:9 view, still within the widest phone screen.
  EXPECT_TRUE(Mesh({23, 0, 20})->isVisible());
  camera->cullingMask = ~(1 << 3);
  EXPECT_FALSE(Mesh({0, 0, 20}, 3)->isVisible()) << "a camera that does not draw its layer";
  ahead->SetEnabled(false);
  EXPECT_FALSE(ahead->isVisible()) << "a disabled renderer draws nothing";
  camera->SetEnabled(false);
  EXPECT_FALSE(Mesh({0, 0, 20})->isVisible());
}

}  // namespace
}  // namespace fc
