#pragma once

#include "engine/core/application.hpp"
#include "game/core/my_game_manager.hpp"
#include "game/game_types.hpp"
#include "game/menus/game_localization.hpp"
#include "game/services/ads_manager.hpp"
#include "support/engine_fixture.hpp"

namespace game::test {

// A headless engine with the game's types, the real assets, an empty in-memory preference store and the
// process-wide statics of a fresh start.
class GameTest : public fc::test::EngineTest {
 protected:
  GameTest() {
    RegisterGameTypes();
    GameLocalization::Reset();
    AdsManager::Shutdown();
    MyGameManager::helicopter = false;
    engine.application().systemLanguage = "English";
    engine.NewEmptyScene("Test");
  }
  ~GameTest() override {
    GameLocalization::Reset();
    AdsManager::Shutdown();
  }
};

}  // namespace game::test
