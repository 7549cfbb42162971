#pragma once
#include <string>

#include "app/ShellFixture.h"
#include "level/hud/GameUI.h"
#include "meta/BtnManager.h"
#include "meta/LevelBtnScript.h"
#include "meta/MapManagerUI.h"
#include "meta/MapUI.h"

namespace maptest {

// The real map scene after a started game, entered the way a result screen
// enters it: `passed` levels passed, and the flags the level just played left.
class MapFixture : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        LevelManager& lm = LevelManager::Instance();
        lm.bOpenNewLevel = lm.bGoNextMap = lm.bExit = false;
        lm.bFirstInMap = true;
        UserManager::Instance().iNowMapID = 0;
        DataManager::Instance().InitMapAndBtnData();  // the page of a level, before any start-up
    }

    void Passed(int passed, int stars = 3) {
        DataManager::SaveUserDate("DB_iNowPassLevelID", passed);
        for (int n = 1; n <= passed; ++n) DataManager::SaveUserDate("DB_LevelStar_" + std::to_string(n), stars);
        const int map = passed > 0 ? DataManager::Instance().GetMapForLevelID(passed) - 1 : 0;
        DataManager::SaveUserDate("DB_iNowMapID", map);
        // As passing level 1 leaves it: the map no longer opens from under the first-visit cloud.
        DataManager::iFirstLoginGameLoadCloud = passed > 0 ? 1 : 0;
        DataManager::SaveUserDate("DB_FirstLoginGameLoadCloud", DataManager::iFirstLoginGameLoadCloud);
    }

    // Starts the game, lets `flags` set what the level left behind, opens the map.
    template <class F>
    void OpenMap(F flags) {
        StartGame("GameScene");
        ASSERT_TRUE(harness->RunUntil([] { return InitGame::bStartFlag; }, 2));
        UserManager::Instance().LoadNowPassLevelNumber();
        flags(LevelManager::Instance());
        harness->LoadScene("MapScene");
        harness->Step();
    }
    void OpenMap() {
        OpenMap([](LevelManager&) {});
    }

    // What a first win of `level` leaves for the map, as the win screen's Next does.
    void WinFirstTime(int level) {
        Passed(level - 1);
        OpenMap([level](LevelManager& lm) {
            lm.bFirstInMap = false;
            lm.iNowSelectLevelIndex = level;
            UserManager::Instance().SetLevelStarAndScore(level, 3, 5000);
        });
    }

    static LevelBtnScript* Button(int level) {
        eng::Node* n = Find("Level" + std::to_string(level));
        return n ? n->GetComponent<LevelBtnScript>() : nullptr;
    }
    static bool Locked(int level) { return !Button(level)->Number->node()->activeSelf(); }
    static bool PanelOpen(UIPanelType type) { return UI::Instance().GetTopPanelType() == type; }
    int Count(const std::string& sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

    // Taps a level's button on the map, paging there first.
    void TapLevel(int level) {
        MapUI::action->GoMap(DataManager::Instance().GetMapForLevelID(level) - 1);
        harness->RunSeconds(0.6f);
        TapNode(Find("Level" + std::to_string(level)));
    }
};

}  // namespace maptest
