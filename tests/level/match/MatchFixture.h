#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/board/BoardFixture.h"
#include "engine/Render.h"
#include "level/match/RemoveController.h"

// The game scene with the kinds the match step and the removal treat apart,
// the controller's outside calls recorded, and a landing that goes the way a
// shot's does: filed into its cell, then the landing ripple.
class MatchFixture : public BoardFixture {
protected:
    // Level files name colours "A".."E" and families by picture; a play turns
    // them, so tests name the turned key through Rot.
    static inline const std::string kMatchKinds = test_kinds::Table({
        test_kinds::kColours,
        test_kinds::kFamilies,
        test_kinds::kElves,
        "ST,8,13,0,1,0,0,\n"
        "STX,8,13,3,1,0,0,\n"
        "X3,13,14,3,1,0,0,\n"
        "SPK,9,14,4,1,0,0,\n"
        "HANG,10,14,5,1,0,0,\n"
        "X6,14,15,6,1,0,0,\n"
        "TC,14,15,31,1,0,0,\n"
        "DYE,15,15,9,1,0,0,\n"
        "G,16,15,0,1,0,0,\n"
        "AIR,7,14,0,1,0,0,\n"
        "PLUS,20,14,7,1,0,0,\n"
        "HUO,7,12,10,1,0,0,\n"
        "DIAN,7,12,11,1,0,0,\n"
        "MIR,12,12,2,1,0,0,\n"
        "BIG,21,15,0,2,0,0,\n"
        "HBoss,22,15,0,1,0,3,\n"
        "JZ,18,14,14,1,0,0,\n"
        "JL,19,14,15,1,0,0,\n"});

    // What the controller told the HUD, the turn flow and the sound player.
    struct Calls {
        std::vector<std::string> sounds;
        std::vector<int> combos;
        struct Text {
            int type;
            eng::Vec3 pos;
            int score;
        };
        std::vector<Text> texts;
        std::vector<int> scores;
        std::vector<bool> fault;
        std::vector<int> hp;
        std::vector<std::string> turnFlow;  // "plus", "minus", "elf", "fill"
        bool won = false;
    };
    Calls calls;

    void SetUp() override {
        BoardFixture::SetUp();
        DataManager::Instance().dBubble = DataManager::ParseTable("Bubble", kMatchKinds);
    }

    void Build(const std::string& bubbles, const std::string& sub = "") {
        calls = {};
        BuildLevel(Level(bubbles, sub));
        ASSERT_TRUE(RemoveController::Instance) << "the game scene has no removal controller";
        RemoveController::Hooks& h = Controller().hooks;
        h.playNow = [this](const std::string& key, bool, int) { calls.sounds.push_back(key); };
        h.BubbleCombo = [this](int c) { calls.combos.push_back(c); };
        h.ShowGameText = [this](int type, eng::Vec3 pos, int score) { calls.texts.push_back({type, pos, score}); };
        h.ShowScore = [this](int score, eng::Node*, bool, bool, float, bool) { calls.scores.push_back(score); };
        h.GirlAni_fault = [this](bool b) { calls.fault.push_back(b); };
        h.CutHp = [this](int hp) { calls.hp.push_back(hp); };
        h.bWin = [this] { return calls.won; };
        h.AddBushu = [this](eng::Node*) { calls.turnFlow.push_back("plus"); };
        h.UseBushu = [this](eng::Node*) { calls.turnFlow.push_back("minus"); };
        h.CreateFlyBubbleObj = [this](eng::Node*, KindClass) { calls.turnFlow.push_back("elf"); };
        h.playTianChong = [this](eng::Node*, int) { calls.turnFlow.push_back("fill"); };
    }

    RemoveController& Controller() { return *RemoveController::Instance.get(); }

    // The key a level letter shows as in this play.
    std::string Rot(const std::string& key) { return Spawner().GetRotatedKey(key); }

    // A launcher bubble of key filed into (row, col) as the shot files it, then
    // the landing ripple, which runs the match step at once.
    BubbleObj* Land(const std::string& key, int row, int col, const std::string& copied = "") {
        BubbleObj* b = Shot(key);
        b->SetBubble(row, col);
        const eng::Vec3 at = Spawner().GetSquare(row, col)->position();
        b->node()->SetPosition({at.x, at.y, -10});
        Spawner().StartCoroutine(Spawner().HitAnim(b->node(), b->mBubbleData, at, copied));
        return b;
    }

    // A launcher bubble of key, not yet on the board.
    BubbleObj* Shot(const std::string& key) {
        eng::Node* n = Spawner().createBall({0, -4, 0});
        auto* b = n->GetComponent<BubbleObj>();
        b->InitData({key, -1, -1, 1, 0}, true, false);
        return b;
    }

    int Played(const std::string& key) const { return static_cast<int>(std::count(calls.sounds.begin(), calls.sounds.end(), key)); }
    int Removing() { return Spawner().RemoveParent->ChildCount(); }
    // Hidden for its ending, or already gone with its effect.
    static bool Vanished(const eng::Ref<eng::Node>& n) { return !n || n->localScale().x == 0; }

    // A row of n items of key from (row, 0).
    static std::string Row(const std::string& key, int row, int n) {
        std::string items;
        for (int c = 0; c < n; ++c) Add(items, Item(key, row, c));
        return items;
    }
};
