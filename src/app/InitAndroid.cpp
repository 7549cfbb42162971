/*
 * Tracks whether a rewarded video is ready and hands out the prize when one ends. Start passes on
 * the clock, raises InitOver, which InitGame::CheckInit tests, and listens to the advert service.
 * Its readiness reports set bShowAdisVideo, which PlayVideoAd reads to choose between a video and
 * the display panel. Both PLAY_FINISH entry points end in Finished.
 */
#include "app/InitAndroid.h"

#include "app/AdService.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "data/Util.h"

void InitAndroid::Start() {
    InitTimeChina(Util::GetTimeStamp());
    InitOver = true;
    AdService& ads = AdService::Get();
    // Set before the first request, so that a prompt answer already finds its handler.
    ads.onVideoReadiness = [](bool ready) { ready ? CheckPlayVideoTrueVIDEO() : CheckPlayVideoTrue(); };
    ads.RequestVideo();
}

void InitAndroid::InitTimeChina(const std::string& str) { Util::InitTimeChina(str); }

void InitAndroid::PlayVideoAd() {
    if (DataManager::Instance().bShowAdisVideo) {
        PlayVideoAdOK();
        return;
    }
    UI::OpenPanelIfBuilt(UIPanelType::TovrikAdShowPanel);
}

void InitAndroid::PlayVideoAdOK() {
    AdService::Get().ShowRewarded([](bool finished) {
        // A video closed early reaches no prize; the context stays as the caller left it.
        if (finished) PLAY_FINISH3("");
        // Requested after an early close too, so the next video is prepared either way.
        AdService::Get().RequestVideo();
    });
}

void InitAndroid::PLAY_FINISH(const std::string&) { Finished(false); }

void InitAndroid::PLAY_FINISH3(const std::string&) { Finished(true); }

void InitAndroid::Finished(bool counted) {
    if (hooks.AdReward) hooks.AdReward(true);
    if (counted) DataManager::AddUserDataI("DB_AdCount", 1);
    if (UI* ui = UI::TryInstance(); ui && ui->GetTopPanelType() == UIPanelType::TovrikAdShowPanel) ui->ClosePanel(false, false);
    // Cleared after the AdReward hook has run, so the hook can still read this flag.
    DataManager::Instance().bAdRewardPlay = false;
}

void InitAndroid::CheckPlayVideoTrueVIDEO() { DataManager::Instance().bShowAdisVideo = true; }

void InitAndroid::CheckPlayVideoTrue() { DataManager::Instance().bShowAdisVideo = false; }
