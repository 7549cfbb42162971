#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "data/DataManager.h"
#include "data/PayManager.h"
#include "data/Util.h"
#include "engine/PlayerPrefs.h"
#include "meta/Qiandao7Panel.h"
#include "meta/TaskObj.h"

namespace fs = std::filesystem;

namespace {

constexpr long long kStart = 1'800'000'000;  // a January 2027 moment
constexpr int kDays = 4000;

// Every sign-in day gives one gold and the one task one gem, so the balances count the claims.
void LoadPrizes() {
    DataManager& dm = DataManager::Instance();
    dm.dDataSignmap7 = DataManager::ParseTable("Signmap7", "note\nkey,reward,\n1,3|1,\n2,3|1,\n3,3|1,\n4,3|1,\n5,3|1,\n6,3|1,\n7,3|1,\n");
    dm.dDataTaskList = DataManager::ParseTable(
        "TaskList", "note\nkey,ID,level,Type,name,taskremark,taskCount,Rid,Rcount,link,\ntask1,1,1,PassLevel,a,b,0,2,1,,\n");
}

std::string DayOf(int day) {
    Util::SetClock([day] { return static_cast<double>(kStart + 86400LL * day); });
    return Util::GetNowTime_Day();
}

// The child: day after day, claims the sign-in (a new run of seven after each seventh) and
// the task, one day a frame (one store write), from day 0 again, until it is killed.
[[noreturn]] void Claim(const fs::path& file) {
    LoadPrizes();
    eng::PlayerPrefs::Open(file.string());
    for (int day = 0;; day = (day + 1) % kDays) {
        DayOf(day);
        Util::InitTimeChina(Util::GetTimeStamp());
        if (PayManager::SignDay7() > 7) DataManager::SaveUserDate("DB_iqiandao7Count", 1);
        Qiandao7Panel::Claim();
        TaskObj::Claim(1, Util::getInterNetTime());
        eng::PlayerPrefs::Save();  // what the end of the frame does
    }
}

}  // namespace

TEST(DailyCrash, AKillAtAnyMomentNeverGrantsAClaimTwiceNorLosesOne) {
    const fs::path dir = fs::temp_directory_path() / ("bubblegrove-daily-crash-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";
    std::mt19937 rng(5);
    int claimed = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) Claim(file);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        ASSERT_FALSE(eng::PlayerPrefs::Open(file.string()).has_value()) << "round " << round << ": the save is damaged";
        int signs = 0, tasks = 0;
        for (int day = 0; day < kDays; ++day) {
            const std::string stamp = DayOf(day);
            signs += DataManager::GetUserDataI("DB_SignOK7" + stamp) == 1;
            tasks += DataManager::GetUserDataI(TaskObj::OverKey(1, stamp)) == 1;
        }
        EXPECT_EQ(DataManager::GetUserDataI("DB_GOLD"), signs) << "round " << round << ": one gold per day signed, no more, no less";
        EXPECT_EQ(DataManager::GetUserDataI("DB_GB"), tasks) << "round " << round << ": one gem per task claimed";
        claimed = signs;
        // The next child goes through the days from the first again: nothing is granted twice.
        eng::PlayerPrefs::OpenInMemory();
    }
    Util::SetClock(nullptr);
    EXPECT_GT(claimed, 0) << "the children never claimed anything";
    fs::remove_all(dir);
}
