/*
 * Keeps the one advert service of the process and implements the built-in one, which shows its
 * adverts as nodes made from templates. A full-screen request goes to HouseAdvert::Open, Update
 * counts the card's time, and Finish takes the card down, brings the sound back and answers the
 * callback. The static reference `shown` ties these together: Open refuses while it is set,
 * Showing reads it and Finish clears it. The banner stays outside this path and is only switched
 * on and off once made.
 */
#include "app/AdService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/MusicController.h"
#include "app/SoundController.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"

namespace {

// Built on first use and returned by reference, so that Set can replace the object that Get hands
// out.
std::unique_ptr<AdService>& Service() {
    static std::unique_ptr<AdService> service = std::make_unique<HouseAdService>();
    return service;
}

// An advert takes the screen: the music and the sounds wait for it.
void Quiet(bool on) {
    if (MusicController* m = MusicController::instance.get()) on ? m->PlayAdCloseMp3() : m->AdReturnOpenMp3();
    if (SoundController* s = SoundController::action.get()) on ? s->PlayAdCloseMp3() : s->AdReturnOpenMp3();
}

constexpr int kHouseCards = 3;

}  // namespace

AdService& AdService::Get() { return *Service(); }

void AdService::Set(std::unique_ptr<AdService> service) {
    // A null service is ignored, because Get dereferences the pointer unchecked. Replacing
    // destroys the old service, so a reference kept from an earlier Get goes stale.
    if (service) Service() = std::move(service);
}

void HouseAdService::ShowInterstitial() { HouseAdvert::Open(false, nullptr); }

void HouseAdService::ShowRewarded(std::function<void(bool)> done) {
    if (noVideo_) {
        if (done) done(false);
        return;
    }
    // `done` is passed as a copy because it is still needed here when no card opens. Once one
    // opens, Finish gives the answer.
    if (!HouseAdvert::Open(true, done) && done) done(false);
}

void HouseAdService::RequestVideo() {
    if (onVideoReadiness) onVideoReadiness(!noVideo_);
}

bool HouseAdService::Showing() const { return static_cast<bool>(HouseAdvert::shown); }

void HouseAdService::ShowBanner() {
    // If no banner could be made, banner_ stays empty and the next call tries again.
    if (!banner_ && eng::Resources::HasTemplate(kBannerTemplate))
        if (eng::Node* n = eng::Resources::Instantiate(kBannerTemplate)) {
            eng::SceneManager::DontDestroyOnLoad(n);
            banner_ = eng::Ref<eng::Node>(n);
        }
    if (eng::Node* n = banner_.get()) n->SetActive(true);
}

void HouseAdService::HideBanner() {
    if (eng::Node* n = banner_.get()) n->SetActive(false);
}

HouseAdvert* HouseAdvert::Open(bool video, std::function<void(bool)> done) {
    // One advert at a time: a second request while one shows is dropped.
    if (shown || !eng::Resources::HasTemplate(HouseAdService::kCardTemplate)) return nullptr;
    eng::Node* n = eng::Resources::Instantiate(HouseAdService::kCardTemplate);
    auto* ad = n ? n->GetComponent<HouseAdvert>() : nullptr;
    if (!ad) return nullptr;
    eng::SceneManager::DontDestroyOnLoad(n);
    ad->video = video;
    ad->done = std::move(done);
    // The cards take turns; the game's random stream is left to the game.
    static int next = 0;
    // Runs 1, 2, 3, 1: from 0 the result is 0 % 3 + 1 = 1, and from 3 it is 3 % 3 + 1 = 1.
    next = next % kHouseCards + 1;
    if (eng::Image* card = ad->Card.get()) card->sprite = eng::Resources::LoadSprite("Art/ads/card" + std::to_string(next));
    if (eng::Node* c = ad->CloseBtn.get()) c->SetActive(video);
    shown = eng::Ref<HouseAdvert>(ad);
    Quiet(true);
    // Fills in the countdown at once instead of leaving the template's text until the next frame.
    ad->Update();
    return ad;
}

float HouseAdvert::Remaining() const { return std::max((video ? kVideoLength : kClosableAfter) - elapsed_, 0.f); }

void HouseAdvert::Update() {
    if (finished_) return;
    // Unscaled time keeps the countdown going while the game's time scale is zero.
    elapsed_ += eng::Time::unscaledDeltaTime;
    // Rounded up, so 14.6 seconds left reads 15 and 0 appears only when the time is over.
    const int left = static_cast<int>(std::ceil(Remaining()));
    if (eng::Text* t = Countdown.get())
        t->text = video ? GameUI::Caption("AdVideoCountdown", std::to_string(left)) : left > 0 ? std::to_string(left) : "";
    if (video && Remaining() <= 0) Finish(true);
    else if (!video && Remaining() <= 0)
        if (eng::Node* c = CloseBtn.get()) c->SetActive(true);
}

void HouseAdvert::Close() {
    if (!video && Remaining() > 0) return;
    Finish(false);
}

void HouseAdvert::Finish(bool finished) {
    // Only the first call counts, so the callback cannot be answered twice.
    if (finished_) return;
    finished_ = true;
    Quiet(false);
    shown.reset();
    eng::Destroy(node());
    // Called last, with `shown` already cleared, so the callback may open another advert.
    if (auto d = std::move(done)) d(finished);
}
