/*
 * Runs start-up as a coroutine that ends by raising bStartFlag. Awake keeps one instance; StartTow
 * reads the day's dare count, launches IEInit through init_Game and makes sure a device identifier
 * is stored. IEInit sets defaults, checks the three services, loads the tables, then seeds saved
 * values and fills the managers. Each step adds a marker to Logstrwww, so the last one shows how
 * far a run came. A service that is not ready or a broken file ends the run before the flag is
 * raised.
 */
#include "app/InitGame.h"

#include <random>

#include "app/BaseUIAnimation.h"
#include "app/SceneManagers.h"
#include "app/SoundController.h"
#include "data/ContentError.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "data/UserLevelManager.h"
#include "data/UserManager.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/flow/LevelManager.h"
#include "app/InitAndroid.h"

namespace {

using DM = DataManager;

constexpr int kBoosterCount = 7;

// A device identifier of our own: drawn once, outside the game's seeded stream.
std::string NewDeviceId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::mt19937 replayable(InitGame::deviceIdSeed.value_or(0));
    std::string id(32, '0');
    // With a seed set, the same 32 digits come out on every run; without one, each digit is drawn
    // from the random device. The remainder by 16 keeps the index within kHex.
    for (char& c : id) c = kHex[(InitGame::deviceIdSeed ? replayable() : device()) % 16];
    return id;
}

void Mark(const char* marker) { InitGame::Logstrwww += marker; }

}  // namespace

void InitGame::Awake() {
    if (Action && Action.get() != this) {
        // The duplicate leaves before the assignment below, so Action keeps pointing at the first
        // instance.
        eng::Destroy(node());
        return;
    }
    Action = this;
    eng::SceneManager::DontDestroyOnLoad(node());
}

void InitGame::Start() { StartTow(); }

void InitGame::StartTow() {
    // The day is part of the key, so each day has its own count and no reset is needed.
    DM::Instance().iDareCount = DM::GetUserDataI("DB_DareCount" + Util::GetNowTime_Day());
    init_Game();
    // Drawn only while none is stored, so the identifier survives restarts and a second pass
    // through StartTow.
    if (DM::GetUserDataS("DB_MACCODE").empty()) DM::SaveUserDate("DB_MACCODE", NewDeviceId());
}

void InitGame::init_Game() {
    // The desktop plays the phone's native side, so its bridge is always switched on.
    if (eng::Node* bridge = InitAndroidObj.get()) bridge->SetActive(true);
    if (const std::string language = DM::GetUserDataS("DB_Language"); !language.empty()) BaseUIAnimation::Language = language;
    StartCoroutine(IEInit());
}

bool InitGame::CheckInit() {
    const InitAndroid* bridge = InitAndroid::instance.get();
    const SoundController* sound = SoundController::action.get();
    // A sound player or bridge that does not exist yet counts as not ready; the pointer is tested
    // before its InitOver is read.
    return PayManager::Instance().InitOver && sound && sound->InitOver && bridge && bridge->InitOver;
}

eng::Routine InitGame::IEInit() {
    DataManager& dm = DM::Instance();
    dm.iLoveMaxAll = 5;
    dm.iLoveUse = 1;
    LevelManager::Instance().ResTime = 1800;
    BaseUIAnimation::Language = "Simplified_Chinese";
    Mark("-1-");
    // The check below is made once and not repeated. This pause gives other components time to get
    // ready, such as the bridge, which raises InitOver in its own Start.
    co_await eng::WaitForSeconds(0.0001f);

    if (!CheckInit()) {
        eng::Log::Warn("start-up stopped: the purchase manager, the sound player or the platform bridge is not ready");
        co_return;
    }
    Mark("-2-");
    if (DM::GetUserDataI("DB_GOLD") < 0) DM::SaveUserDate("DB_GOLD", 0);

    co_await eng::WaitForSeconds(0.001f);
    try {
        dm.LocalStaticLoadData();
    } catch (const ContentError& e) {
        StopStartUp(e);
        // The later steps must not run on tables that failed to load.
        co_return;
    }
    Call(hooks.bOpenHua);
    Mark("-3-");

    co_await eng::NextFrame();
    if (LevelManager::bWwwDataFlag) co_await eng::WaitForSeconds(3);
    Mark("-4-");

    co_await eng::NextFrame();
    if (bChinaVersion) OpenSkill();
    InitFistLoginGameDay();
    SceneManagers::Instance().InitSceneInfo();
    UserManager::Instance().InitData();
    UserLevelManager::Instance().LoginGame();
    Call(hooks.wwwGetBubble);
    // Raised last, because the login screen's start button relies on it and the managers have to
    // be filled by then.
    bStartFlag = true;
    Mark("-5-");
}

void InitGame::StopStartUp(const ContentError& e) {
    eng::Log::Error("start-up stopped: ", e.what());
    if (!startFailure.empty()) return;  // the first broken file is the one shown
    startFailure = {e.File(), e.Detail()};
    eng::SceneManager::LoadScene(kFailureScene);
}

void InitGame::OpenSkill() {
    // Writes the keys DB_SkillOpen_0 to DB_SkillOpen_6.
    for (int i = 0; i < kBoosterCount; ++i) DM::SaveUserDate("DB_SkillOpen_" + std::to_string(i), 1);
}

void InitGame::InitFistLoginGameDay() {
    // A stamp is written only while it is missing, here read as 0 and below as an empty text, so
    // running start-up again keeps the first values.
    if (DM::GetUserDataT("DB_InitFistLoginGameDay") == 0) DM::SaveUserDate("DB_InitFistLoginGameDay", Util::GetNowTime());
    const std::string today = Util::GetNowTime_Day();
    for (const char* key : {"DB_InitFistLoginGameDayT", "DB_FistLoginSignRewardDay"})
        if (DM::GetUserDataS(key).empty()) DM::SaveUserDate(key, today);
}
