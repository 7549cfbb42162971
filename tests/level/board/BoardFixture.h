#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "level/TestKinds.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/flow/LevelManager.h"
#include "platform/headless/GameHarness.h"
#include "scenes/builders/GameScene.h"

// The game scene built on a scratch asset folder: a small kinds table of its
// own (so a test names exactly the kinds it needs) and one level file.
class BoardFixture : public ::testing::Test {
protected:
    static constexpr int kLevel = 7;

    // type, img, attributes; pictures stay within the first 15 sprites.
    static inline const std::string kKinds = test_kinds::Table({
        test_kinds::kColours,
        test_kinds::kFamilies,
        "JY,6,11,0,1,0,0,\n"
        "ST,8,13,0,1,0,0,\n"
        "MIR,12,12,2,1,0,0,\n"
        "HUO,7,12,10,1,0,0,\n"
        "DIAN,7,12,11,1,0,0,\n"
        "BING,7,12,12,1,0,0,\n"
        "MU,7,12,13,1,0,0,\n"
        "BB,17,14,20,1,0,0,\n"
        "JZ,18,14,14,1,0,0,\n"
        "JL,19,14,15,1,0,0,\n"
        "TC,14,15,31,1,0,0,\n"
        "GR,15,15,30,1,0,0,\n"});

    void SetUp() override {
        harness_ = std::make_unique<plat::GameHarness>(7);
        eng::Resources::Clear();
        dir_ = std::filesystem::temp_directory_path() / ("bubblegrove-board-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_ / "Data" / "level");
        eng::Resources::SetAssetRoot(dir_.string());
        DataManager::Instance().dBubble = DataManager::ParseTable("Bubble", kKinds);
        RegisterGameScene();
    }

    void TearDown() override {
        harness_.reset();
        eng::Resources::SetAssetRoot("");
        std::filesystem::remove_all(dir_);
    }

    // Writes the level, loads the game scene and runs the frame in which the board is built.
    void BuildLevel(const std::string& levelJson) {
        std::ofstream(dir_ / "Data" / "level" / ("Level_" + std::to_string(kLevel) + ".txt")) << levelJson;
        LevelManager::Instance().iNowSelectLevelIndex = kLevel;
        harness_->LoadScene("GameScene");
        harness_->Step();
        ASSERT_TRUE(BubbleSpawner::Instance) << "the board owner did not start";
    }

    BubbleSpawner& Spawner() { return *BubbleSpawner::Instance.get(); }

    BubbleObj* At(int row, int col) {
        eng::Node* n = Spawner().BubbleArray[row][col].get();
        return n ? n->GetComponent<BubbleObj>() : nullptr;
    }

    // A level file: its "bubble" and "sub" items, then any further members.
    static std::string Level(const std::string& bubbles, const std::string& sub = "", const std::string& more = "") {
        return R"({"BallNumber":20,"Star":{"star1":1,"star2":2,"star3":3},"LevelType":{"Type":1,"Number":1},)"
               R"("ObjChance":[{"Key":"A","P":"50"},{"Key":"C","P":"50"},{"Key":"ST","P":"5"}],)"
               R"("bubble":[)" + bubbles + R"(],"sub":[)" + sub + "]" + more + "}";
    }

    // One bubble item of a level file.
    static std::string Item(const std::string& key, int row, int col, int i = 0) {
        return R"({"key":")" + key + R"(","x":")" + std::to_string(row) + R"(","y":")" + std::to_string(col) +
               R"(","s":"1","i":")" + std::to_string(i) + R"("})";
    }

    // Items joined into the list of a level file.
    static std::string Items(const std::vector<std::string>& items) {
        std::string s;
        for (const std::string& i : items) Add(s, i);
        return s;
    }
    static void Add(std::string& items, const std::string& item) {
        if (!items.empty()) items += ',';
        items += item;
    }

    std::unique_ptr<plat::GameHarness> harness_;
    std::filesystem::path dir_;
};
