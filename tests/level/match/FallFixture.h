#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "level/match/MatchFixture.h"
#include "engine/Physics2D.h"
#include "level/match/BubbleFall.h"
#include "level/powers/MuTong.h"
#include "level/powers/MuTong2.h"

// The game scene with the barrels at the bottom of the view, the kinds the
// falls and the barrels treat apart, and a record of the fall feedback.
class FallFixture : public MatchFixture {
protected:
    static std::string Kinds() {
        return std::string(kMatchKinds) +
               "DN,30,14,0,1,1,0,\n"  // removed in place when cut off
               "M,31,14,11,1,0,0,\n"  // the barrels' launcher powers
               "L,32,14,10,1,0,0,\n"
               "O,33,14,13,1,0,0,\n"
               "N,34,14,12,1,0,0,\n"
               "BB,35,14,20,1,0,0,\n";
    }

    std::vector<bool> happy;  // GirlAni_happy2 calls

    void SetUp() override {
        MatchFixture::SetUp();
        DataManager::Instance().dBubble = DataManager::ParseTable("Bubble", Kinds());
    }

    void TearDown() override {
        MuTong::hooks = {};
        MatchFixture::TearDown();
    }

    // Builds the level and switches on the barrels named, before they look.
    void BuildWith(const std::string& bubbles, std::initializer_list<int> barrelsOn = {}) {
        happy.clear();
        Build(bubbles);
        Controller().hooks.GirlAni_happy2 = [this](bool b) { happy.push_back(b); };
        LevelManager& level = LevelManager::Instance();
        level.G1 = level.G2 = level.G3 = level.G4 = level.G5 = 0;
        for (int n : barrelsOn) (n == 1 ? level.G1 : n == 2 ? level.G2 : n == 4 ? level.G4 : level.G5) = 1;
        harness_->RunSeconds(0.15f);  // the barrels read the level's switches 0.1 s after they start
    }

    MuTong& Barrel(int n) {
        MuTong* b = MuTong::Barrel(n);
        EXPECT_TRUE(b) << "no barrel " << n;
        return *b;
    }

    int CaughtPoints() {
        int sum = 0;
        for (int n : {1, 2, 4, 5}) sum += Barrel(n).mtScore;
        return sum;
    }

    // Height of the barrels' mouths in the world.
    float MouthY() { return Barrel(1).node()->position().y; }

    std::vector<eng::Node*> Falling() {
        std::vector<eng::Node*> out;
        eng::Node* layer = Spawner().FallParent.get();
        for (int i = 0; i < layer->ChildCount(); ++i)
            if (!layer->Child(i)->IsDestroyed()) out.push_back(layer->Child(i));
        return out;
    }

    // The screen point of a world point.
    static eng::Vec2 Screen(eng::Vec3 world) {
        const eng::Vec3 s = eng::Camera::main->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // A loaded launcher with the bar slid in, as at the start of play.
    void LoadLauncher() {
        Spawner().moveObj->SetLocalPosition({0, -0.4f, 0});
        Spawner().initReadyBubble(false, false);
        ASSERT_TRUE(Spawner().ready_1);
    }

    void TapBarrel(int n) {
        // Low on the barrel's body, clear of the launcher's side slots.
        const eng::Vec2 at = Screen(Barrel(n).node()->position() + eng::Vec3{0, -0.5f, 0});
        harness_->Tap(at.x, at.y);
    }
};
