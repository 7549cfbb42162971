/*
 * Puts the data managers into a known state before a test and undoes the shared changes after it.
 * The managers are singletons that outlive a test, while the fixture object and its clock value
 * are new for each one. SetUp therefore resets shared state, and TearDown detaches what belongs to
 * the fixture.
 */
#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "data/DataManager.h"
#include "data/PayManager.h"
#include "data/UserLevelManager.h"
#include "data/UserManager.h"
#include "data/Util.h"
#include "engine/PlayerPrefs.h"
#include "level/flow/LevelManager.h"

// A fresh in-memory store, the managers back at their starting state, and a
// clock the test moves by hand.
class ProgressFixture : public ::testing::Test {
protected:
    static constexpr long long kStart = 1'800'000'000;  // a January 2027 moment

    void SetUp() override {
        eng::PlayerPrefs::OpenInMemory();
        // The clock function holds a pointer to this fixture, so TearDown must detach it before
        // the object is gone.
        Util::SetClock([this] { return now; });
        Util::netTime = "0";
        Util::resultTime = 0;
        Util::netOffset = 0;
        Util::sNetTime.clear();

        // The table has to be kept before the next line replaces it, as TearDown gives it back.
        savedUserLevel = dm.dDataUserLevel;
        dm.dDataUserLevel = DataManager::ParseTable("UserLevelManager", "constants\nkey,S,Z,SL,\n1,3,0.5,10,\n");
        dm.InitMapAndBtnData();
        dm.iLoveMaxAll = 5;
        DataManager::iFirstLoginGameLoadCloud = 0;

        user.iNowPassLevelID = user.iNowMapID = user.iPassLevelCount = 0;
        user.sUserID.clear();
        user.hooks.RefreshHuaBi = nullptr;  // the level play slots stay as LevelManager filled them
        userLevel.UserLevelScore = 100;
        userLevel.day = 0;
        // Tests install hooks that refer to their own local variables, so none may be called in a
        // later test.
        pay.hooks = {};
        level.bOpenNewLevel = level.bGoNextMap = false;
        level.iNowSelectLevelIndex = 1;
        // With at most five lives, a refill from 0 takes 5 * 1800 = 9000 seconds.
        level.ResTime = 1800;
    }

    void TearDown() override {
        dm.dDataUserLevel = savedUserLevel;
        Util::SetClock(nullptr);
        eng::PlayerPrefs::OpenInMemory();
    }

    // The Unix seconds of a local wall-clock time.
    static long long LocalMoment(int year, int month, int day, int hour, int minute, int second) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        // Lets mktime work out whether daylight saving time applies on that date.
        tm.tm_isdst = -1;
        return static_cast<long long>(std::mktime(&tm));
    }

    static int I(const std::string& key) { return DataManager::GetUserDataI(key); }
    static std::string S(const std::string& key) { return DataManager::GetUserDataS(key); }
    static void Set(const std::string& key, int v) { DataManager::SaveUserDate(key, v); }
    // PlayerPrefs is asked directly here, so the key prefix has to be added by hand.
    static bool Has(const std::string& key) { return eng::PlayerPrefs::HasKey(DataManager::SDBNO + key); }

    double now = kStart;
    DataManager& dm = DataManager::Instance();
    UserManager& user = UserManager::Instance();
    UserLevelManager& userLevel = UserLevelManager::Instance();
    PayManager& pay = PayManager::Instance();
    LevelManager& level = LevelManager::Instance();
    ConfigTable savedUserLevel;
};
