#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "level/board/BoardFixture.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "level/board/MapMoveSpawner.h"
#include "level/shot/ReadyBubble.h"

// The game scene with the launcher loaded and still, ready to be aimed and
// fired through the pointer, with the kinds the shot treats specially.
class ShotFixture : public BoardFixture {
protected:
    static inline const std::string kShotKinds = test_kinds::Table({
        test_kinds::kColours,
        "ST,8,13,0,1,0,0,\n"
        "G,7,12,3,1,0,0,\n"
        "JZ,18,14,14,1,0,0,\n"
        "JL,19,14,15,1,0,0,\n"
        "HBoss,25,14,16,1,1,3,\n"});

    void SetUp() override {
        BoardFixture::SetUp();
        DataManager::Instance().dBubble = DataManager::ParseTable("Bubble", kShotKinds);
    }

    void TearDown() override {
        ReadyBubble::hooks = {};
        eng::Time::timeScale = 1;
        BoardFixture::TearDown();
    }

    // Builds the level and loads the launcher with a front bubble of kind `front`;
    // launcherX moves the launcher bar sideways.
    void Build(const std::string& bubbles, const std::string& front = "A", float launcherX = 0) {
        BuildLevel(Level(bubbles));
        BubbleSpawner& board = Spawner();
        // The level start: the view scrolls into place and the launcher is loaded.
        harness_->RunUntil([&board] { return board.initReady && MapMoveSpawner::Instance->isMoveEnd; }, 2);
        // The launcher bar at rest (without the rest of its slide in).
        eng::Tweens::Kill(board.moveObj.get());
        board.moveObj->SetLocalPosition({launcherX, -0.4f, 0});
        board.MoveEnd();
        board.initReady = true;
        for (eng::Ref<eng::Node>* slot : {&board.ready_1, &board.ready_2, &board.ready_3}) {
            if (*slot) eng::Destroy(slot->get());
            slot->reset();
        }
        harness_->Step();
        LevelManager& level = LevelManager::Instance();
        level.iBubbleCount = 20;
        level.R1 = level.R2 = level.R3 = level.R4 = 0;
        board.initReadyBubble(false, false);
        Front()->InitData({front, -1, -1, 1, 0}, true, false);
        shooter_ = Front()->node()->GetComponent<ReadyBubble>();
        shooter_->SetEnabled(true);
        shooter_->Ready();
        harness_->Step();
    }

    BubbleObj* Front() { return Spawner().ready_1->GetComponent<BubbleObj>(); }
    ReadyBubble* Shooter() { return shooter_.get(); }

    // The screen point `pixels` away from the launcher bubble along a world direction.
    eng::Vec2 Toward(eng::Vec3 aim, float pixels = 400) {
        const eng::Vec3 from = eng::Camera::main->WorldToScreenPoint(shooter_->node()->position());
        const eng::Vec3 unit = aim.Normalized();
        return {from.x + unit.x * pixels, from.y + unit.y * pixels};
    }
    // The screen point whose aim from the launcher passes through a world point.
    eng::Vec2 Over(eng::Vec2 world) {
        const eng::Vec3 at = shooter_->node()->position();
        return Toward({world.x - at.x, world.y - at.y, 0});
    }
    eng::Vec3 AimAt(eng::Vec2 screen) const {
        return ReadyBubble::AimDirection(shooter_->node()->position(), {screen.x, screen.y, 0});
    }

    // A touch: press, one drag frame, release.
    void Shoot(eng::Vec2 screen) {
        harness_->Press(screen.x, screen.y);
        harness_->Drag(screen.x, screen.y);
        harness_->Release(screen.x, screen.y);
    }
    // Runs until the shot has been filed into the board (or has gone).
    bool Landed() {
        return harness_->RunUntil([this] { return !shooter_ || !shooter_->enabled(); }, 5);
    }

    static eng::Vec2 Cell(int row, int col) { return BubbleSpawner::GetPosByRowAndCol(row, col); }

    eng::Ref<ReadyBubble> shooter_;
};
