// The bot between levels: when a wait is progress and when it is a hold.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/Util.h"
#include "engine/PlayerPrefs.h"
#include "level/bot/AutoPlayer.h"
#include "level/flow/LevelManager.h"
#include "platform/headless/GameHarness.h"

namespace {

// Out of lives with nothing on screen: the bot waits for the first life to come
// back, and once that moment has passed (by more than a minute) without a life,
// the wait is a hold like any other and the run counts as stuck.
TEST(AutoPlayerBetweenLevels, WaitingForALifeIsProgressOnlyUntilTheLifeIsDue) {
    plat::GameHarness harness(1);
    eng::PlayerPrefs::OpenInMemory();
    constexpr double kStart = 1'800'000'000;
    double now = kStart;
    Util::SetClock([&now] { return now; });
    DataManager::Instance().iLoveMaxAll = 5;
    LevelManager::Instance().ResTime = 1800;
    DataManager::SaveUserDate("DB_LoveCount", 0);
    DataManager::SaveUserDate("DB_FullLoveTime", static_cast<long long>(kStart) + 5 * 1800);  // one back in 1800 s

    AutoPlayer bot;
    auto play = [&](float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            now += 1.0 / 60;
            bot.BeforeFrame();
            harness.Step();
        }
    };
    play(90);
    EXPECT_FALSE(bot.Stuck()) << "a life on its way is worth waiting for";
    now = kStart + 1800 + 30;
    play(70);
    EXPECT_FALSE(bot.Stuck()) << "a life a little late is still worth waiting for";
    play(70);
    EXPECT_TRUE(bot.Stuck()) << "the life never came back, and the bot waited on";
    Util::SetClock(nullptr);
}

}  // namespace
