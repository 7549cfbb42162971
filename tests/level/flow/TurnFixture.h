#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "level/board/BoardFixture.h"
#include "app/UIPathDefines.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "level/flow/PassLevel.h"
#include "level/match/RemoveController.h"

// The game scene with its HUD and turn flow, the kinds the turn flow treats
// apart, a caption table, and the sounds and music it asks for recorded.
// Kinds whose picture lies outside the colour families keep their key in
// every play, so the tests can name them as the level file does.
class TurnFixture : public BoardFixture {
protected:
    static inline const std::string kTurnKinds = test_kinds::Table({
        test_kinds::kColours,
        "R,1,41,0,1,0,0,\n"    // red that keeps its key
        "AM,1,40,8,1,0,0,\n"   // minus three
        "PL,1,43,7,1,0,0,\n"   // plus three
        "EL,1,44,100,1,1,1,\n"  // red with an elf
        "HBoss,25,50,16,1,1,3,\n"});

    static constexpr const char* kCaptions =
        "captions for the turn flow tests\n"
        "key|English|\n"
        "BubbleBuyTipText|Only 10 left!<BR>Get more.|\n"
        "KillBubble2|Combo!|\n"
        "KillBubble7|Great! +LEVELID|\n"
        "WinUITitle|Level Complete!|\n"
        "LoseLevelText1|Out of bubbles!|\n";

    void SetUp() override {
        BoardFixture::SetUp();
        // The buy-moves window, as the store brings it: the button that opens it shows at ten moves.
        eng::Resources::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::NowBuyBubbleUI),
                                         [](eng::Node* parent) { return eng::Node::Create("NowBuyBubbleUI", parent); });
        DataManager& data = DataManager::Instance();
        data.dBubble = DataManager::ParseTable("Bubble", kTurnKinds);
        data.dDataLanguage = DataManager::ParseTable("Language", kCaptions);
        data.dDataUserLevel = DataManager::ParseTable("UserLevelManager", "loss score\nkey,S,Z,SL,\n1,3,0.5,10,");
        data.iDareScore = 0;
        LevelManager& level = LevelManager::Instance();
        level.dareIndex = 0;
        level.dareLevels.clear();
        PassLevel::hooks = {};
        GameUI::hooks = {};
        GameUI::hooks.BG_play = [this] { music.push_back("play"); };
        GameUI::hooks.BG_Combo = [this] { music.push_back("combo"); };
    }

    void TearDown() override {
        GameUI::hooks = {};
        BoardFixture::TearDown();
    }

    // A level file with this goal, moves and star thresholds.
    static std::string LevelWith(const std::string& bubbles, int goal = 1, int moves = 20, int t1 = 1000, int t2 = 2000,
                                 int t3 = 3000) {
        return R"({"BallNumber":)" + std::to_string(moves) + R"(,"Star":{"star1":)" + std::to_string(t1) + R"(,"star2":)" +
               std::to_string(t2) + R"(,"star3":)" + std::to_string(t3) + R"(},"LevelType":{"Type":1,"Number":)" +
               std::to_string(goal) + R"(},"ObjChance":[{"Key":"A","P":"50"},{"Key":"C","P":"50"}],"bubble":[)" + bubbles +
               R"(],"sub":[]})";
    }

    // Loads the game scene on level n with this file; the HUD has started when it returns.
    void Play(const std::string& levelJson, int n = kLevel) {
        std::ofstream(dir_ / "Data" / "level" / (LevelManager::LevelFileName(n) + ".txt")) << levelJson;
        LevelManager::Instance().iNowSelectLevelIndex = n;
        harness_->LoadScene("GameScene");
        harness_->Step();
        ASSERT_TRUE(GameUI::instance) << "the game scene has no HUD";
        ASSERT_TRUE(PassLevel::instance) << "the game scene has no turn flow";
        ASSERT_TRUE(RemoveController::Instance);
        RemoveController::Instance->hooks.playNow = [this](const std::string& key, bool, int) { sounds.push_back(key); };
    }

    GameUI& Hud() { return *GameUI::instance.get(); }
    PassLevel& Pass() { return *PassLevel::instance.get(); }
    LevelManager& Level() { return LevelManager::Instance(); }

    // A shot of key filed into (row, col) the way a landing files it, then the landing ripple.
    BubbleObj* Land(const std::string& key, int row, int col) {
        eng::Node* n = Spawner().createBall({0, -4, 0});
        auto* b = n->GetComponent<BubbleObj>();
        b->InitData({key, -1, -1, 1, 0}, true, false);
        b->SetBubble(row, col);
        const eng::Vec3 at = Spawner().GetSquare(row, col)->position();
        n->SetPosition({at.x, at.y, -10});
        Spawner().StartCoroutine(Spawner().HitAnim(n, b->mBubbleData, at, ""));
        return b;
    }

    int Played(const std::string& key) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), key)); }

    // Windows and banners the level has put up, by name.
    int Shown(const std::string& name) {
        int n = 0;
        eng::Node* layer = Hud().windowLayer.get();
        for (int i = 0; i < layer->ChildCount(); ++i) n += layer->Child(i)->name == name && !layer->Child(i)->IsDestroyed();
        return n;
    }

    // Feedback texts now showing.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        eng::Node* layer = Hud().textLayer.get();
        for (int i = 0; i < layer->ChildCount(); ++i)
            if (auto* t = layer->Child(i)->GetComponent<eng::Text>()) out.push_back(t->text);
        return out;
    }

    std::vector<std::string> sounds;
    std::vector<std::string> music;
};
