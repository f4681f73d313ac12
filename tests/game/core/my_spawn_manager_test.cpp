/*
 * Checks spawning by name or by template, and the reuse of despawned copies. Names are looked up
 * in the prefab list of a spawn manager that must exist in the scene, while a template can be
 * spawned without one.
 */
#include "game/core/my_spawn_manager.hpp"

#include "engine/scene/resources.hpp"
#include "game_fixture.hpp"

namespace game::test {
namespace {

class MySpawnManagerTest : public GameTest {
 protected:
  // MarkerA and MarkerB give objects of the same name and differ by tag, so a test can tell which
  // was picked.
  MySpawnManagerTest() {
    auto& res = engine.resources();
    res.AddTemplateJson("Bullet", R"({"name": "WaterBullet"})");
    res.AddTemplateJson("MarkerA", R"({"name": "DPMarker"})");
    res.AddTemplateJson("MarkerB", R"({"name": "DPMarker", "tag": "Second"})");
    res.AddTemplateJson("Spawner", R"({"name": "SpawnManager", "components": [{"type": "MySpawnManager",
        "spawnPrefabs": ["Bullet", "MarkerA", "MarkerB"]}]})");
  }
  void CreateManager() { engine.Instantiate(engine.resources().GetTemplate("Spawner")); }
};

TEST_F(MySpawnManagerTest, SpawnsByExactNameTheFirstMatch) {
  CreateManager();
  fc::GameObject* marker = MySpawnManager::Spawn("DPMarker", {1, 2, 3});
  ASSERT_NE(marker, nullptr);
  // MarkerB would carry the tag "Second", so "Untagged" means the earlier list entry won.
  EXPECT_EQ(marker->tag, "Untagged");
  EXPECT_EQ(marker->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(marker->activeInHierarchy());
  EXPECT_EQ(MySpawnManager::Spawn("dpmarker", {0, 0, 0}), nullptr);
  EXPECT_EQ(MySpawnManager::Spawn("Nothing", {0, 0, 0}), nullptr);
}

TEST_F(MySpawnManagerTest, DespawnKeepsTheCopyForTheNextSpawn) {
  CreateManager();
  fc::GameObject* first = MySpawnManager::Spawn("WaterBullet", {0, 0, 0});
  ASSERT_NE(first, nullptr);
  // The reference turns empty if the object is destroyed, and the frame below gives a delayed
  // destruction time to happen.
  fc::Ref<fc::GameObject> kept = first;
  MySpawnManager::Despawn(first);
  Frames(1);
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->activeSelf());
  // The first copy was spawned by name, this one by template; getting the same object back shows
  // that both ways share the kept copies.
  fc::GameObject* second = MySpawnManager::Spawn(engine.resources().GetTemplate("Bullet"), {4, 0, 0});
  EXPECT_EQ(second, kept.get());
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(second->transform().position(), glm::vec3(4, 0, 0));
  // Despawning null must do nothing.
  MySpawnManager::Despawn(nullptr);
}

TEST_F(MySpawnManagerTest, WithoutASpawnManagerNamesFindNothing) {
  EXPECT_EQ(MySpawnManager::Spawn("WaterBullet", {0, 0, 0}), nullptr);
  EXPECT_NE(MySpawnManager::Spawn(engine.resources().GetTemplate("Bullet"), {0, 0, 0}), nullptr);
}

}  // namespace
}  // namespace game::test
