#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "meta/ShippedText.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "engine/PlayerPrefs.h"
#include "meta/ChinaPay.h"
#include "meta/PurchaseService.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStartGold = 1'000'000;
constexpr int kBoosterPrice = 90;
constexpr int kPackGold = 100;  // "PayGold" row 1

// The child: buys a booster for gold and a gold pack for money, over and
// over, each pair in one frame (one store write), until it is killed.
[[noreturn]] void Shop(const fs::path& file) {
    DataManager& dm = DataManager::Instance();
    dm.dDataPayGold = DataManager::ParseTable("PayGold", ShippedText("Data/PayGold.txt"));
    dm.dDataChinaPay = DataManager::ParseTable("ChinaPay", ShippedText("Data/ChinaPay.txt"));
    eng::PlayerPrefs::Open(file.string());
    PayManager& pay = PayManager::Instance();
    for (int order = 1;; ++order) {
        if (pay.ExpendGDP(kBoosterPrice, PayManager::kDaojuSpending, 1, 0, true))
            ChinaPay::addRewardAll(ChinaPay::KindOfBooster(4), 1, nullptr, false, "buy", "skill", "def");
        PurchaseService::Complete("PayGold:1", "crash-" + std::to_string(order), nullptr);
        eng::PlayerPrefs::Save();  // what the end of the frame does
    }
}

}  // namespace

TEST(PurchaseCrash, AKillAtAnyMomentLeavesTheBalanceAndTheGoodsInStep) {
    const fs::path dir = fs::temp_directory_path() / ("bubblegrove-crash-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";
    {
        eng::PlayerPrefs::Open(file.string());
        DataManager::SaveUserDate("DB_GOLD", kStartGold);
        eng::PlayerPrefs::Save();
        eng::PlayerPrefs::OpenInMemory();
    }
    std::mt19937 rng(11);
    int progressed = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) Shop(file);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 25000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        ASSERT_FALSE(eng::PlayerPrefs::Open(file.string()).has_value()) << "round " << round << ": the save is damaged";
        const int boosters = DataManager::GetUserDataI("DB_Skill_Count_4");
        const int packs = DataManager::GetUserDataI("PAYPayGold:1");
        int orders = 0;
        for (int n = 1; DataManager::GetUserDataI("PAY_ORDER_crash-" + std::to_string(n)) == 1; ++n) ++orders;
        EXPECT_EQ(packs, orders) << "round " << round << ": every granted order is recorded, and only those";
        EXPECT_EQ(DataManager::GetUserDataI("DB_GOLD"), kStartGold - kBoosterPrice * boosters + kPackGold * packs)
            << "round " << round << ": " << boosters << " boosters, " << packs << " packs";
        EXPECT_GE(DataManager::GetUserDataI("DB_GOLD"), 0);
        progressed = boosters;
        // The next child starts from what this one left, and its orders count from 1 again:
        // an order already granted must not be granted twice.
        eng::PlayerPrefs::OpenInMemory();
    }
    EXPECT_GT(progressed, 0) << "the children never got to buy anything";
    fs::remove_all(dir);
}
