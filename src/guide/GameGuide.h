#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Render.h"

class MuTong;
class SkillView;

// The scripted guide of the game scene: on the guided levels, and once on the
// first boss level, it shows picture panels and hints, points with the arrow and
// the fingers, charges barrels for free and holds the shot until the player has
// done what the step asks. A step counter and the notifications of level play
// drive the script of the current level.
class GameGuide : public eng::Component {
public:
    static inline eng::Ref<GameGuide> Instance;
    static constexpr int kPictureCount = 26;
    static constexpr int kFirstBossLevel = 80000;

    std::vector<eng::SpritePtr> gameGuides;  // the guide pictures, 0 to 25
    eng::SpritePtr guideImg;                 // what the big guide panel shows next
    std::int32_t iGuideStep = 1;
    eng::Ref<eng::Node> shouzhi;  // the guide's own finger
    eng::Ref<eng::Node> jiantou;  // the arrow; its children carry the skeletal loop
    eng::Ref<eng::Node> MT1, MT2, MT4, MT5;  // the barrels
    bool isCanShoot = true;

    // Points level play and the window framework at the scene's guide.
    static void ConnectHooks();

    void Start() override;
    void OnDestroy() override;

    void initGuide();
    void nextGuide();

    // Notifications from level play.
    void shootBubble();
    void changeBubble();
    void SkillOk();
    void useSkill();
    void OpenSkillUI();
    void usedownSkill();

    // What the current step waits for the player to touch (the big panel's
    // button, a pointed barrel, the launcher, the booster the arrow points at,
    // anywhere on the boss hint), or null; the bot follows it.
    eng::Node* Target() const;
    // The shot waits: the script said so and what it waits for can be done.
    bool HoldsShot() const;

private:
    static int Level();
    void LevelScript(int level);
    void BossScript();

    // Script helpers; each stops the script (throws) when its node or picture is missing.
    void Picture(int k);
    void Arrow(bool shown);
    void ArrowAt(eng::Vec3 at, bool rotated = false);
    static SkillView* BoosterButton(int place);
    eng::Vec3 UnderBooster(int place, eng::Vec3 fallback) const;
    void Finger(bool shown);
    MuTong* FindBarrel(int n) const;
    // The first barrel with its finger showing that a tap would use now; anyPointed: any finger shows.
    MuTong* UsablePointedBarrel(bool* anyPointed = nullptr) const;
    MuTong& Barrel(int n) const;
    void ShowBarrel(int n);
    void ShowAndCharge(int n);
    void HideBarrelFinger(int n);
    static void CloseHint();
    static void OpenMax();
    static void OpenMin();
};
