// Any bytes as the saved-data file: the store opens it (or moves it aside),
// then start-up's repairs and the lives rules run on what it holds.
#include <cstdint>
#include <fstream>

#include "FuzzSetup.h"
#include "data/DataManager.h"
#include "data/UserLevelManager.h"
#include "data/UserManager.h"
#include "engine/PlayerPrefs.h"
#include "level/flow/LevelManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ScratchAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = (fuzz::ScratchDir() / "prefs.json").string();
    // ScratchDir creates its folder only once per process, so each input empties it and makes it
    // again here. It lies beside the linked assets, not above them, so the deletion leaves those
    // alone.
    std::filesystem::remove_all(fuzz::ScratchDir());
    std::filesystem::create_directories(fuzz::ScratchDir());
    // The temporary stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before Open reads it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::PlayerPrefs::Open(file);

    DataManager& dm = DataManager::Instance();
    dm.iLoveMaxAll = 5;
    dm.InitMapAndBtnData();
    UserManager& user = UserManager::Instance();
    user.LoadNowPassLevelNumber();
    user.InitData();
    UserLevelManager::Instance().LoginGame();
    LevelManager& level = LevelManager::Instance();
    level.CalcLoveTime();
    level.CutLove();
    level.AddLove(1);
    user.getLoveInfinite();
    user.AddLoveInfinite(1);
    user.SetPassTask("KillBubble", 3);
    user.SetPassTask1("KillBubble", 3);
    (void)user.GetMapStar(user.iNowMapID);
    (void)user.GetLevelStar(user.iNowPassLevelID);
    (void)user.iSKillCount();
    eng::PlayerPrefs::Save();
    // Going back to the in-memory store detaches the game from prefs.json before the next input
    // deletes that folder.
    eng::PlayerPrefs::OpenInMemory();
    return 0;
}
