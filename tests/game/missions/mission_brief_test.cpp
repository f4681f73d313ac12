#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "game/core/game_fixture.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/missions/door_script.hpp"
#include "game/missions/fire_script.hpp"
#include "game/missions/mission_brief.hpp"
#include "game/missions/mission_script.hpp"

namespace game::test {
namespace {

using Phase = MissionBrief::Phase;

bool Has(const std::vector<Phase>& phases, Phase p) {
  return std::find(phases.begin(), phases.end(), p) != phases.end();
}

// Every mission of the village, built in the village: its lists name objects that exist, the phases its
// brief names are the ones its lists make it play, and the site and doors it names stand in the world.
// The autopilot and the campaign's table read the brief, so a brief that lies sends them astray.
class CampaignTest : public GameTest {};

TEST_F(CampaignTest, EveryVillageMissionIsWhatItsBriefSays) {
  std::string error;
  ASSERT_TRUE(engine.LoadSceneNow("W0", &error)) << error;
  Frames(1);
  ASSERT_NE(MyGameManager::myGameManager, nullptr);
  const auto missions = MyGameManager::myGameManager->world1MissionList;
  ASSERT_FALSE(missions.empty());
  fc::Scene& world = engine.activeScene();
  for (size_t i = 0; i < missions.size(); ++i) {
    SCOPED_TRACE("mission " + std::to_string(i));
    // The world made mission 0 itself; each other one replaces the one before.
    if (i > 0) {
      engine.Destroy(&MissionScript::cMission->gameObject());
      Frames(1);
      ASSERT_NE(engine.Instantiate(missions[i]), nullptr);
    }
    MissionScript& m = *MissionScript::cMission;
    const MissionBrief* brief = m.gameObject().GetComponent<MissionBrief>();
    ASSERT_NE(brief, nullptr);
    ASSERT_FALSE(brief->phases.empty());

    EXPECT_EQ(brief->phases.front(), m.startFromDP ? Phase::StartAtSite : Phase::Drive);
    EXPECT_EQ(Has(brief->phases, Phase::Ladder), !m.ladderPointList.empty());
    EXPECT_EQ(Has(brief->phases, Phase::Cannon), !m.carFireList.empty());
    EXPECT_EQ(Has(brief->phases, Phase::OnFoot), !m.fpsFireList.empty());
    EXPECT_TRUE(std::is_sorted(brief->phases.begin(), brief->phases.end()));
    for (const auto& f : m.carFireList) EXPECT_TRUE(f) << "a vehicle fire names no fire";
    for (const auto& f : m.fpsFireList) EXPECT_TRUE(f) << "a fire on foot names no fire";
    for (const auto& p : m.ladderPointList) EXPECT_TRUE(p) << "a ladder point names nothing";
    for (const auto& c : m.aiList) EXPECT_TRUE(c) << "a civilian names nothing";
    // A civilian is carried by the firefighter, who comes only for fires on foot.
    if (!m.aiList.empty()) {
      EXPECT_FALSE(m.fpsFireList.empty());
    }
    if (!m.fpsFireList.empty()) {
      EXPECT_TRUE(m.fpsSpawnPoint);
      EXPECT_FALSE(brief->doors.empty()) << "every fire on foot is indoors";
    }
    EXPECT_NE(world.FindByPath(brief->site), nullptr) << brief->site;
    for (const std::string& door : brief->doors) {
      fc::GameObject* d = world.FindByPath(door);
      EXPECT_TRUE(d && d->GetComponent<DoorScript>()) << door;
    }

    EXPECT_GT(m.star3Time, 0);
    EXPECT_LT(m.star3Time, m.star2Time);
    EXPECT_LT(m.star2Time, m.star1Time);
  }
}

}  // namespace
}  // namespace game::test
