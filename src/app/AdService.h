#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

// The platform's advert network: interstitials, a bottom banner and rewarded
// videos. A phone build plugs in its mediation layer; the desktop shows house
// adverts of its own.
class AdService {
public:
    virtual ~AdService() = default;
    // Failures are the service's own: a service that could not start shows nothing.
    virtual void Initialise() = 0;
    virtual void ShowInterstitial() = 0;
    // The banner along the bottom, full width.
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // Plays a rewarded video; `done(true)` only when it ran to the end, `done(false)` when it was closed first.
    virtual void ShowRewarded(std::function<void(bool finished)> done) = 0;
    // Asks whether a video is ready; the answer comes through onVideoReadiness.
    virtual void RequestVideo() = 0;
    std::function<void(bool ready)> onVideoReadiness;
    // An advert covers the screen (the music and sounds go quiet meanwhile).
    virtual bool Showing() const = 0;

    static AdService& Get();
    static void Set(std::unique_ptr<AdService> service);
};

// The desktop's house adverts, painted by the game: a full-screen card closable
// after a few seconds, a strip for the banner and a "video" card with a
// countdown. `noVideo` makes it report that no video is ready.
class HouseAdService : public AdService {
public:
    explicit HouseAdService(bool noVideo = false) : noVideo_(noVideo) {}
    void Initialise() override {}
    void ShowInterstitial() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowRewarded(std::function<void(bool finished)> done) override;
    void RequestVideo() override;
    bool Showing() const override;

    static constexpr const char* kCardTemplate = "Prefabs/Ads/HouseAdvert";
    static constexpr const char* kBannerTemplate = "Prefabs/Ads/HouseBanner";

private:
    bool noVideo_;
    eng::Ref<eng::Node> banner_;
};

// One house advert on screen. An interstitial offers its close after
// kClosableAfter seconds; a video counts down kVideoLength seconds and
// completes only at the end, its close forfeiting the prize. Timed by the
// frames, so a headless run closes or finishes it the same way every time.
class HouseAdvert : public eng::Component {
public:
    static constexpr float kClosableAfter = 3;
    static constexpr float kVideoLength = 15;
    static inline eng::Ref<HouseAdvert> shown;

    bool video = false;
    std::function<void(bool finished)> done;
    eng::Ref<eng::Text> Countdown;
    eng::Ref<eng::Node> CloseBtn;
    eng::Ref<eng::Image> Card;

    static HouseAdvert* Open(bool video, std::function<void(bool finished)> done);
    void Update() override;
    // The close button: an interstitial goes, a video goes without its prize.
    void Close();
    float Remaining() const;

private:
    void Finish(bool finished);
    float elapsed_ = 0;
    bool finished_ = false;
};
