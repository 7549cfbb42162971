/*
 * Runs the scripted tutorial as a step machine: iGuideStep says where the script stands, and
 * nextGuide runs the branch for the current level and step without moving the counter itself.
 * Level play reports through the hooks set in ConnectHooks; the handlers raise the counter when
 * level and step match, and where the new step has work to do they call nextGuide. Steps open
 * panels, place the arrow, show fingers and set isCanShoot, which HoldsShot weighs against the
 * state of the barrels to decide whether a shot waits. Target reads the same state to tell the bot
 * what to touch.
 */
#include "guide/GameGuide.h"

#include <string>

#include "app/BaseUI.h"
#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UIControls.h"
#include "engine/SkeletonAnimation.h"
#include "guide/GuideMaxUIPanel.h"
#include "guide/GuideMinUIPanel.h"
#include "level/board/BubbleSpawner.h"
#include "level/bot/AutoPlayer.h"
#include "level/flow/LevelManager.h"
#include "level/hud/SkillView.h"
#include "level/powers/MuTong.h"
#include "level/shot/ReadyBubble.h"

namespace {

// A script step whose node or picture is missing stops there.
struct ScriptStop {
    std::string what;
};

// User data flag for the boss hint: zero means it has not been asked for yet, and BossScript
// stores 1 the first time it runs.
constexpr const char* kBossGuideKey = "DB_BossGuide";

GameGuide* Live() { return GameGuide::Instance.get(); }

// Runs the steps and turns a ScriptStop into a log warning, so a missing node does not throw into
// the caller. What ran before the throw stays in effect; the remaining steps are skipped.
template <class F>
void Safely(F steps) {
    try {
        steps();
    } catch (const ScriptStop& stop) {
        eng::Log::Warn("guide of level ", LevelManager::Instance().iNowSelectLevelIndex, " stopped: ", stop.what);
    }
}

// Wraps a member function as a hook. The guide is looked up when the hook fires, not captured
// here, so a hook that outlives its guide does nothing instead of calling a dead object.
template <class F>
std::function<void()> Tell(F f) {
    return [f] {
        if (GameGuide* g = Live()) (g->*f)();
    };
}

// The HUD button of the booster the level teaches: bomb, sword, magic elf.
int BoosterPlace(int level) { return level == 21 ? 1 : level == 46 ? 2 : 3; }

UI* Panels() { return UI::TryInstance(); }

bool TopIs(UIPanelType type) {
    const UI* ui = Panels();
    return ui && ui->GetPanelCount() > 0 && ui->GetTopPanelType() == type;
}

// A node under a hidden parent counts as not shown, even if its own active flag is set.
eng::Node* Shown(const eng::Ref<eng::Node>& n) {
    eng::Node* p = n.get();
    return p && p->activeInHierarchy() ? p : nullptr;
}

}  // namespace

void GameGuide::ConnectHooks() {
    ReadyBubble::hooks.GuideAllowsShot = [] {
        const GameGuide* g = Live();
        // With no guide in the scene every shot is allowed.
        return !g || !g->HoldsShot();
    };
    ReadyBubble::hooks.GuideShot = Tell(&GameGuide::shootBubble);
    BubbleSpawner::hooks.changeBubble = Tell(&GameGuide::changeBubble);
    MuTong::hooks.SkillOk = Tell(&GameGuide::SkillOk);
    MuTong::hooks.useSkill = Tell(&GameGuide::useSkill);
    MuTong::hooks.OpenSkillUI = Tell(&GameGuide::OpenSkillUI);
    SkillView::hooks.usedownSkill = Tell(&GameGuide::usedownSkill);
    BaseUIAnimation::hooks.initGuide = Tell(&GameGuide::initGuide);
    BaseUIAnimation::hooks.nextGuide = Tell(&GameGuide::nextGuide);
    AutoPlayer::hooks.GuideTarget = []() -> eng::Node* {
        const GameGuide* g = Live();
        return g ? g->Target() : nullptr;
    };
}

void GameGuide::Start() { Instance = eng::Ref<GameGuide>(this); }

void GameGuide::OnDestroy() {
    // The check matters when a new guide has already registered itself: the old one's destruction
    // must not clear the new one's reference.
    if (Instance.get() == this) Instance.reset();
}

int GameGuide::Level() { return LevelManager::Instance().iNowSelectLevelIndex; }

void GameGuide::initGuide() {
    iGuideStep = 1;
    nextGuide();
}

void GameGuide::nextGuide() {
    Safely([this] {
        LevelScript(Level());
        // Boss levels have no case in LevelScript and no entry in its intro table, so there
        // BossScript alone acts.
        if (Level() >= kFirstBossLevel) BossScript();
    });
}

void GameGuide::BossScript() {
    if (DataManager::GetUserDataI(kBossGuideKey) != 0) return;
    DataManager::SaveUserDate(kBossGuideKey, 1);
    if (iGuideStep != 1) return;
    // With no barrel finger showing, HoldsShot keeps the shot back until the touch handled in
    // GuideMinUIPanel::OnUpdate sets isCanShoot again.
    isCanShoot = false;
    OpenMin();
}

// ---- Helpers ---------------------------------------------------------------------------

void GameGuide::Picture(int k) {
    // Stops the script for an index outside the list as well as for an empty slot, leaving
    // guideImg at its previous picture.
    if (k < 0 || k >= static_cast<int>(gameGuides.size()) || !gameGuides[static_cast<std::size_t>(k)])
        throw ScriptStop{"no guide picture " + std::to_string(k)};
    guideImg = gameGuides[static_cast<std::size_t>(k)];
}

void GameGuide::Arrow(bool shown) {
    eng::Node* arrow = jiantou.get();
    if (!arrow) throw ScriptStop{"no arrow"};
    arrow->SetActive(shown);
}

void GameGuide::ArrowAt(eng::Vec3 at, bool rotated) {
    Arrow(true);
    eng::Node* arrow = jiantou.get();
    arrow->SetLocalPosition(at);
    // The angle is written on both paths because Target takes any non-zero z as "points at a
    // booster button"; a leftover 180 would send the bot there on a later step.
    arrow->SetLocalEulerAngles({0, 0, rotated ? 180.f : 0.f});
}

SkillView* GameGuide::BoosterButton(int place) {
    eng::Scene* scene = eng::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    std::vector<SkillView*> buttons;
    for (int i = 0; i < scene->RootCount(); ++i) scene->Root(i)->GetComponentsInChildren(buttons);
    for (SkillView* b : buttons)
        if (b->SkillType == place) return b;
    return nullptr;
}

// Just under the HUD's booster button at `place`, in the arrow's own space, so the
// turned arrow points up at it wherever the HUD lays its buttons out.
eng::Vec3 GameGuide::UnderBooster(int place, eng::Vec3 fallback) const {
    const SkillView* button = BoosterButton(place);
    const eng::Camera* cam = eng::Camera::main.get();
    const eng::Node* space = jiantou ? jiantou->parent() : nullptr;
    const auto* rect = button ? button->node()->GetComponent<eng::RectTransform>() : nullptr;
    // The fallback is used when the camera, the arrow's parent or the button's rectangle cannot be
    // found.
    if (!cam || !space || !rect) return fallback;
    // The button's position is taken as screen pixels and lowered by half its height: a button 100
    // high gives a point 50 below its position.
    const eng::Vec3 screen = button->node()->position() - eng::Vec3{0, rect->sizeDelta.y / 2, 0};
    eng::Vec3 at = space->InverseTransformPoint(cam->ScreenToWorldPoint(screen));
    // Drops the depth that the camera conversion brings in, so the arrow stays in its parent's
    // plane.
    at.z = 0;
    return at;
}

void GameGuide::Finger(bool shown) {
    eng::Node* finger = shouzhi.get();
    if (!finger) throw ScriptStop{"no finger"};
    finger->SetActive(shown);
}

// Returns null for an unknown number, including 3, and for an unset node, so queries can skip it;
// Barrel turns the same null into a script stop.
MuTong* GameGuide::FindBarrel(int n) const {
    const eng::Ref<eng::Node>* node = n == 1 ? &MT1 : n == 2 ? &MT2 : n == 4 ? &MT4 : n == 5 ? &MT5 : nullptr;
    return node && *node ? (*node)->GetComponent<MuTong>() : nullptr;
}

MuTong& GameGuide::Barrel(int n) const {
    MuTong* barrel = FindBarrel(n);
    if (!barrel) throw ScriptStop{"no barrel " + std::to_string(n)};
    return *barrel;
}

void GameGuide::ShowBarrel(int n) {
    eng::Node* finger = Barrel(n).shouzhi.get();
    if (!finger) throw ScriptStop{"no finger on barrel " + std::to_string(n)};
    finger->SetActive(true);
}

// The finger comes first: if it is missing, the script stops before the barrel is given a charge.
void GameGuide::ShowAndCharge(int n) {
    ShowBarrel(n);
    Barrel(n).AddSkill();
}

void GameGuide::HideBarrelFinger(int n) {
    eng::Node* finger = Barrel(n).shouzhi.get();
    if (!finger) throw ScriptStop{"no finger on barrel " + std::to_string(n)};
    finger->SetActive(false);
}

// The hint may be open as a BaseUI window or as a panel, so both are tried. The panel is closed
// only while it is on top, which leaves a panel above it alone.
void GameGuide::CloseHint() {
    if (BaseUI* window = BaseUI::Live(EnumUIType::GuideMinUI)) window->CloseUI(false, false, false);
    if (GuideMinUIPanel::panel && TopIs(UIPanelType::GuideMinPanel)) Panels()->ClosePanel(true, false);
}

void GameGuide::OpenMax() {
    if (UI* ui = Panels()) ui->OpenPanel(UIPanelType::GuideMaxPanel);
}

void GameGuide::OpenMin() {
    if (UI* ui = Panels()) ui->OpenPanel(UIPanelType::GuideMinPanel);
}

// ---- Level scripts ---------------------------------------------------------------------------

void GameGuide::LevelScript(int level) {
    // Read once: levels 21, 46 and 56 change iGuideStep inside their step 1 branch, and the copy
    // keeps this run from being affected.
    const int step = iGuideStep;
    switch (level) {
        case 1:
            if (step == 1) {
                Arrow(false);
                isCanShoot = true;
                OpenMax();
                Picture(0);
            }
            return;
        case 2:
            if (step == 1) {
                OpenMax();
                Picture(1);
            }
            return;
        case 3:
            if (step == 1) {
                Finger(true);
                // The shot waits here until changeBubble moves the level to step 2, which frees it
                // and hides the finger.
                isCanShoot = false;
                OpenMin();
            } else if (step == 2) {
                isCanShoot = true;
                Finger(false);
            }
            return;
        case 4:
            if (step == 1) {
                OpenMin();
                ArrowAt({-2, 1, 0});
                std::vector<eng::SkeletonAnimation*> loops;
                jiantou->GetComponentsInChildren(loops);
                for (eng::SkeletonAnimation* sk : loops) sk->SetAnimation(0, "add3", true);
            } else if (step == 2) {
                Arrow(false);
            }
            return;
        case 5:
            if (step == 1) {
                OpenMin();
                ArrowAt({0, -1, 0});
            } else if (step == 2) {
                isCanShoot = false;
                OpenMin();
                ShowBarrel(2);
            } else if (step == 3) {
                CloseHint();
                OpenMax();
                ShowBarrel(2);
                Picture(2);
            }
            return;
        case 6:
        case 12:
            if (step == 1) OpenMin();
            else if (step == 2) CloseHint();
            return;
        case 11:
            // Chosen ahead of the step test, so a missing picture stops the script before this run
            // opens or moves anything.
            Picture(2);
            if (step == 1) {
                OpenMin();
                ArrowAt({0, -1, 0});
            } else if (step == 2) {
                OpenMax();
                ShowBarrel(4);
            }
            return;
        case 14:
            if (step == 1) {
                isCanShoot = false;
                OpenMin();
                ShowAndCharge(2);
                ShowAndCharge(4);
            } else if (step == 3) {
                HideBarrelFinger(2);
                HideBarrelFinger(4);
                isCanShoot = true;
                CloseHint();
            }
            return;
        case 16:
        case 18:
            if (step == 1) {
                OpenMax();
                Picture(level == 16 ? 4 : 5);
            }
            return;
        case 21:
        case 46:
        case 56: {
            const int picture = level == 21 ? 6 : level == 46 ? 13 : 15;
            const float x = level == 21 ? -1.89f : level == 46 ? -0.23f : 1.38f;
            Picture(picture);
            if (step == 1) {
                // Asks the big panel to call nextGuide when it closes. The counter is already 2 by
                // then, so closing the picture is what brings up the arrow.
                DataManager::Instance().bopenMaxGuide = true;
                iGuideStep = 2;
                OpenMax();
            } else if (step == 2) {
                // The turned arrow goes under the button found in the HUD; x and -4.22 serve only
                // if that lookup fails. usedownSkill then moves to step 3, which hides it.
                ArrowAt(UnderBooster(BoosterPlace(level), {x, -4.22f, 0}), true);
            } else if (step == 3) {
                Arrow(false);
            }
            return;
        }
        case 24:
            Picture(7);
            if (step == 1) {
                ArrowAt({0, -0.8f, 0});
                OpenMin();
            } else if (step == 2) {
                Arrow(false);
                OpenMax();
                DataManager::Instance().bopenMaxGuide = true;
            } else if (step == 3) {
                ShowBarrel(1);
            } else if (step == 4) {
                ArrowAt({0.4f, 3.36f, 0});
            } else if (step == 5) {
                Arrow(false);
            }
            return;
        case 25:
            if (step == 1) ArrowAt({-0.26f, 1.64f, 0});
            else if (step == 2) Arrow(false);
            return;
        case 27:
            Picture(8);
            if (step == 1) {
                isCanShoot = false;
                OpenMin();
                // Three charged barrels mean three uses: useSkill counts 1, 2, 3, 4, and the third
                // use runs the closing branch below.
                for (int n : {1, 2, 4}) ShowAndCharge(n);
            } else if (step == 4) {
                CloseHint();
                OpenMax();
                for (int n : {1, 2, 4}) HideBarrelFinger(n);
                isCanShoot = true;
            }
            return;
        case 28:
        case 36:
            if (step == 1) {
                OpenMax();
                Picture(level == 28 ? 9 : 10);
            }
            return;
        case 41:
            Picture(11);
            if (step == 1) {
                ArrowAt({0, -0.8f, 0});
                OpenMin();
            } else if (step == 2) {
                Arrow(false);
                OpenMax();
            }
            return;
        case 44:
            Picture(12);
            if (step == 1) {
                isCanShoot = false;
                OpenMin();
                for (int n : {1, 2, 4, 5}) ShowAndCharge(n);
            } else if (step == 5) {
                // isCanShoot is not set here; the big panel sets it when it closes.
                CloseHint();
                OpenMax();
                for (int n : {1, 2, 4, 5}) HideBarrelFinger(n);
            }
            return;
        default: break;
    }
    // One picture panel each, to introduce a new element.
    static constexpr int kIntroLevels[] = {51, 76, 81, 101, 126, 151, 201, 301, 401, 501, 551};
    // Paired with kIntroLevels by index, so both lists must grow together: level 81 is at index 2
    // and shows picture 17. The highest entry, 25, is the last of the kPictureCount pictures.
    static constexpr int kIntroPictures[] = {14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    for (std::size_t i = 0; i < std::size(kIntroLevels); ++i)
        if (level == kIntroLevels[i] && step == 1) {
            OpenMax();
            Picture(kIntroPictures[i]);
        }
}

// ---- Notifications -----------------------------------------------------------------------

void GameGuide::shootBubble() {
    // The hint gives way to the shot; only the hint: a panel above it stays.
    if (GuideMinUIPanel::panel && TopIs(UIPanelType::GuideMinPanel)) Panels()->ClosePanel(true, false);
    Safely([this] {
        const int level = Level();
        // These levels move on with the first shot. The counter is 2 afterwards, so later shots do
        // not match again.
        for (int advancing : {6, 12, 1, 25, 4})
            if (level == advancing && iGuideStep == 1) {
                iGuideStep = 2;
                nextGuide();
            }
        if (level == 5 || level == 7 || level == 11 || level == 41) {
            // The arrow goes but the step stays at 1, because on levels 5, 11 and 41 SkillOk still
            // needs to find step 1 in order to advance.
            if (iGuideStep == 1) Arrow(false);
        } else if (level == 8) {
            if (iGuideStep == 1) iGuideStep = 2;
        } else if (level == 24 && (iGuideStep == 1 || iGuideStep == 4)) {
            Arrow(false);
        }
    });
}

void GameGuide::changeBubble() {
    CloseHint();
    if (Level() == 3 && iGuideStep == 1) {
        iGuideStep = 2;
        nextGuide();
    }
}

void GameGuide::OpenSkillUI() {
    CloseHint();
    if (Level() == 8 && iGuideStep == 1) {
        iGuideStep = 2;
        // Has its own Safely, so a missing barrel or finger does not keep nextGuide from running.
        Safely([this] { HideBarrelFinger(2); });
        nextGuide();
    }
}

void GameGuide::SkillOk() {
    auto advance = [this](int level, int from) {
        if (Level() == level && iGuideStep == from) {
            iGuideStep = from + 1;
            nextGuide();
        }
    };
    advance(5, 1);
    advance(11, 1);
    // These calls chain on purpose of order: at step 1 the first raises the counter to 2 and opens
    // the picture, and the next finds 2, raises it to 3 and shows barrel 1's finger, all within
    // one notification.
    advance(24, 1);
    advance(24, 2);
    advance(24, 4);
    advance(41, 1);
}

void GameGuide::useSkill() {
    auto move = [this](int level, int from, bool next) {
        if (Level() != level || iGuideStep != from) return;
        iGuideStep = from + 1;
        if (next) nextGuide();
    };
    // Each use on this level moves one step and runs it, whatever the step was; from step 2 this
    // leads to the picture of step 3.
    if (Level() == 5) {
        ++iGuideStep;
        nextGuide();
    }
    // Later steps are tested first so that one use moves one step. In rising order, a use at step
    // 1 would match 1 and then 2 and end at 3 straight away. The level 44 calls below follow the
    // same rule.
    move(14, 2, true);
    move(14, 1, false);
    if (Level() == 27) ++iGuideStep;
    if (Level() == 27 && iGuideStep == 4) nextGuide();
    move(23, 2, false);
    move(44, 4, true);
    move(44, 3, false);
    move(44, 2, false);
    move(44, 1, false);
    move(24, 3, true);
}

void GameGuide::usedownSkill() {
    for (int level : {56, 46, 21})
        if (Level() == level && iGuideStep == 2) {
            iGuideStep = 3;
            nextGuide();
        }
}

// Looks in the fixed order 1, 2, 4, 5 and returns the first match. anyPointed is only ever set to
// true, so the caller must start it at false.
MuTong* GameGuide::UsablePointedBarrel(bool* anyPointed) const {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    for (int n : {1, 2, 4, 5}) {
        MuTong* barrel = FindBarrel(n);
        if (!barrel || !Shown(barrel->shouzhi)) continue;
        // Set before the usability test, so the caller can tell "fingers show but none can be
        // used" from "no finger shows".
        if (anyPointed) *anyPointed = true;
        if (barrel->isSkill && barrel->Charged() && barrel->MT && (!board || board->isCanUseGanSkill(n))) return barrel;
    }
    return nullptr;
}

bool GameGuide::HoldsShot() const {
    if (isCanShoot) return false;
    // A step that waits for pointed barrels holds the shot only while one of them can be
    // used: a booster bubble in the launcher must not leave the level with no move at all.
    bool pointed = false;
    // The call must stay on the left, since it fills pointed. No finger showing holds the shot, as
    // on level 3; a usable pointed barrel holds it too; fingers on barrels that cannot be used now
    // let it go.
    return UsablePointedBarrel(&pointed) || !pointed;
}

// ---- What the player is asked to touch -------------------------------------------------------

eng::Node* GameGuide::Target() const {
    if (GuideMaxUIPanel* big = GuideMaxUIPanel::panel.get(); big && TopIs(UIPanelType::GuideMaxPanel)) return big->NextButton();
    if (GuideMinUIPanel* hint = GuideMinUIPanel::panel.get(); hint && TopIs(UIPanelType::GuideMinPanel) && Level() > kFirstBossLevel - 1)
        return hint->node();
    // A pointed barrel with its charge, waiting for its tap.
    if (const MuTong* barrel = UsablePointedBarrel()) return barrel->MT.get();
    if (Shown(shouzhi)) return eng::Node::FindGlobal("ChangeBtn");
    // The turned arrow points up at the level's booster button.
    if (const eng::Node* arrow = Shown(jiantou); arrow && arrow->localEulerAngles().z != 0) {
        if (SkillView* b = BoosterButton(BoosterPlace(Level()))) return b->node();
    }
    return nullptr;
}
