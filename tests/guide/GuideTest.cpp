// The tutorial guide played in the real game scene on the shipped levels: the
// ready-go banner starts it, level play's notifications drive it, and its panels
// open on the real panel stack.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/UIControls.h"
#include "guide/GameGuide.h"
#include "guide/GuideMaxUIPanel.h"
#include "guide/GuideMinUIPanel.h"
#include "level/board/BubbleSpawner.h"
#include "level/flow/LevelManager.h"
#include "level/flow/PassLevel.h"
#include "level/hud/SkillView.h"
#include "level/powers/MuTong.h"
#include "level/shot/ReadyBubble.h"
#include "platform/headless/GameHarness.h"
#include "scenes/builders/GameScene.h"
#include "scenes/templates/GuideTemplates.h"
#include "scenes/templates/ResultTemplates.h"

namespace {

using Panel = UIPanelType;

// Play() has to run before Guide() or PictureShown(), which dereference the GameGuide::Instance
// that comes with the loaded game scene.
class GuideTest : public ::testing::Test {
public:
    void SetUp() override {
        // The boss hint depends on a stored DB_BossGuide value, so preferences live in memory and
        // one run can't hide it from the next.
        eng::PlayerPrefs::OpenInMemory();
        harness = std::make_unique<plat::GameHarness>(3);
        eng::Resources::Clear();
        eng::Resources::SetAssetRoot("");
        DataManager& dm = DataManager::Instance();
        dm.bopenMaxGuide = false;
        dm.dBubble = DataManager::LoadData("Bubble");
        dm.dDataLanguage = DataManager::LoadData("Language");
        UI::Instance().ClearUI();
        BaseUIAnimation::bClickButton = true;
        RegisterGameScene();
        RegisterResultTemplates();
        RegisterGuideTemplates();
    }

    void TearDown() override {
        harness.reset();
        // The panel stack and DataManager are singletons that outlive the harness, so leftovers
        // would carry over into the next test.
        UI::Instance().ClearUI();
        DataManager::Instance().bopenMaxGuide = false;
    }

    // Level n from its start to the end of its ready-go banner, which starts the guide.
    void Play(int n) {
        LevelManager::Instance().iNowSelectLevelIndex = n;
        harness->LoadScene("GameScene");
        harness->Step();
        ASSERT_TRUE(GameGuide::Instance) << "the game scene has no guide";
        // Pictures of our own, so a test names the one it expects.
        pictures.clear();
        for (int k = 0; k < GameGuide::kPictureCount; ++k) {
            pictures.push_back(std::make_shared<eng::Sprite>());
            pictures.back()->name = "card" + std::to_string(k);
        }
        // The swap falls between the scene's first frame and the end of the banner: the guide must
        // exist, but must not have picked guideImg from its old list, or PictureShown() would
        // return -1.
        Guide().gameGuides = pictures;
        ASSERT_TRUE(harness->RunUntil([] { return PassLevel::instance && PassLevel::instance->bGameStart; }, 20))
            << "level " << n << " never started";
        harness->RunSeconds(0.5f);  // the panels slide in
    }

    GameGuide& Guide() { return *GameGuide::Instance.get(); }
    static UIPanelType Top() { return UI::Instance().GetPanelCount() ? UI::Instance().GetTopPanelType() : Panel::NONE; }
    static bool Shown(const eng::Ref<eng::Node>& n) { return n && n->activeInHierarchy(); }
    // Collects the barrels whose finger is visible; a barrel that doesn't exist or whose finger is
    // inactive is left out, so an empty set means none is pointed at.
    std::set<int> Fingers() {
        std::set<int> shown;
        for (int n : {1, 2, 4, 5})
            if (MuTong* b = MuTong::Barrel(n); b && Shown(b->shouzhi)) shown.insert(n);
        return shown;
    }
    // Matches by pointer, not by name, so it knows only the sprites Play() put in. The fifth of
    // them gives 4; a null or foreign picture gives -1.
    int PictureShown() const {
        for (std::size_t k = 0; k < pictures.size(); ++k)
            if (GameGuide::Instance->guideImg == pictures[k]) return static_cast<int>(k);
        return -1;
    }

    // The big panel's next button, pressed as a player presses it.
    void PressNext() {
        GuideMaxUIPanel* big = GuideMaxUIPanel::panel.get();
        ASSERT_TRUE(big && big->NextButton());
        // Tapping where the button stands, instead of calling its handler, also proves that it can
        // be hit. The wait lets the panel close.
        const eng::Vec3 p = big->NextButton()->position();
        harness->Tap(p.x, p.y);
        harness->RunSeconds(0.6f);
    }

    std::unique_ptr<plat::GameHarness> harness;
    std::vector<eng::SpritePtr> pictures;
};

// What the guide shows after a start or a notification.
struct Expect {
    const char* what;
    std::function<void(GuideTest&)> act;
    UIPanelType top;
    bool canShoot;
    bool arrow;
    std::set<int> fingers;  // barrels whose finger shows
    int step;
    int picture = -1;  // -1: none chosen
    bool ownFinger = false;
};

// Does nothing, because Play() has already let the banner start the guide; its row checks the
// state left by that.
void Start(GuideTest&) {}
// The hook actions notify the guide directly, without firing a bubble or charging a barrel, so the
// rows test only how the guide answers.
void Shoot(GuideTest&) { ReadyBubble::hooks.GuideShot(); }
void Swap(GuideTest&) { BubbleSpawner::hooks.changeBubble(); }
void Charged(GuideTest&) { MuTong::hooks.SkillOk(); }
void Used(GuideTest&) { MuTong::hooks.useSkill(); }
void AskedToBuy(GuideTest&) { MuTong::hooks.OpenSkillUI(); }
void Booster(GuideTest&) { SkillView::hooks.usedownSkill(); }

struct Script {
    int level;
    std::vector<Expect> flow;
};
// GoogleTest finds this overload through the namespace of Script and prints the parameter with it;
// otherwise the output would show the struct's raw bytes.
void PrintTo(const Script& s, std::ostream* os) { *os << "level " << s.level; }

}  // namespace

void CloseBig(GuideTest& t) { t.PressNext(); }

class GuideScripts : public GuideTest, public ::testing::WithParamInterface<Script> {
protected:
    // Runs a notification and the frames a panel needs to slide.
    void Do(const Expect& e) {
        e.act(*this);
        harness->RunSeconds(0.5f);
    }
};

// The rows run in order in one scene without a reset, so each builds on the state left by the one
// before. In level 3 the start leaves step 1 with the shot held, and the swap row then expects
// step 2 and a free shot.
TEST_P(GuideScripts, EachStepShowsWhatItTeachesAndHoldsTheShotUntilItIsDone) {
    const Script& s = GetParam();
    Play(s.level);
    for (const Expect& e : s.flow) {
        SCOPED_TRACE(std::string("level ") + std::to_string(s.level) + ", " + e.what);
        Do(e);
        EXPECT_EQ(Top(), e.top);
        EXPECT_EQ(Guide().isCanShoot, e.canShoot);
        EXPECT_EQ(Shown(Guide().jiantou), e.arrow);
        EXPECT_EQ(Fingers(), e.fingers);
        EXPECT_EQ(Shown(Guide().shouzhi), e.ownFinger);
        EXPECT_EQ(Guide().iGuideStep, e.step);
        // A row without a picture skips this check, so level 5's last row says nothing about
        // picture 2, expected one row earlier.
        if (e.picture >= 0) {
            EXPECT_EQ(PictureShown(), e.picture);
        }
    }
}

constexpr Panel None = Panel::NONE, Max = Panel::GuideMaxPanel, Min = Panel::GuideMinPanel;

// A row gives label, action, top panel, free shot, arrow, barrel fingers, step, picture and the
// guide's own finger; the last two are optional. Steps don't follow the row count: in level 24 the
// first shot closes the hint but stays at step 1, the charge moves it to 3 and using the barrel to
// 4. The level number becomes the test's name, as in Level24, so a level may be listed only once.
INSTANTIATE_TEST_SUITE_P(
    Levels, GuideScripts,
    ::testing::Values(
        Script{1, {{"start", Start, Max, false, false, {}, 1, 0},
                   {"next pressed", CloseBig, None, true, false, {}, 1},
                   {"first shot", Shoot, None, true, false, {}, 2}}},
        Script{3, {{"start", Start, Min, false, false, {}, 1, -1, true},
                   {"swap", Swap, None, true, false, {}, 2}}},
        Script{4, {{"start", Start, Min, true, true, {}, 1},
                   {"first shot", Shoot, None, true, false, {}, 2}}},
        Script{5, {{"start", Start, Min, true, true, {}, 1},
                   {"first shot", Shoot, None, true, false, {}, 1},
                   {"barrel charged", Charged, Min, false, false, {2}, 2},
                   {"barrel used", Used, Max, false, false, {2}, 3, 2},
                   {"next pressed", CloseBig, None, true, false, {2}, 3}}},
        Script{6, {{"start", Start, Min, true, false, {}, 1},
                   {"first shot", Shoot, None, true, false, {}, 2}}},
        Script{8, {{"no script", Start, None, true, false, {}, 1},
                   {"asked to buy", AskedToBuy, None, true, false, {}, 2}}},
        Script{11, {{"start", Start, Min, true, true, {}, 1, 2},
                    {"first shot", Shoot, None, true, false, {}, 1},
                    {"barrel charged", Charged, Max, false, false, {4}, 2, 2}}},
        Script{14, {{"start", Start, Min, false, false, {2, 4}, 1},
                    {"first barrel", Used, Min, false, false, {2, 4}, 2},
                    {"second barrel", Used, None, true, false, {}, 3}}},
        Script{16, {{"start", Start, Max, false, false, {}, 1, 4},
                    {"next pressed: nothing more", CloseBig, None, true, false, {}, 1}}},
        Script{21, {{"start", Start, Max, false, false, {}, 2, 6},
                    {"next pressed: the arrow at the booster", CloseBig, None, true, true, {}, 2},
                    {"booster pressed", Booster, None, true, false, {}, 3}}},
        Script{24, {{"start", Start, Min, true, true, {}, 1, 7},
                    {"first shot", Shoot, None, true, false, {}, 1},
                    {"first charge runs two steps", Charged, Max, false, false, {1}, 3},
                    {"next pressed shows the finger again", CloseBig, None, true, false, {1}, 3},
                    {"barrel used", Used, None, true, true, {1}, 4}}},
        Script{27, {{"start", Start, Min, false, false, {1, 2, 4}, 1, 8},
                    {"first barrel", Used, Min, false, false, {1, 2, 4}, 2},
                    {"second barrel", Used, Min, false, false, {1, 2, 4}, 3},
                    {"third barrel", Used, Max, false, false, {}, 4}}}),
    [](const ::testing::TestParamInfo<Script>& info) { return "Level" + std::to_string(info.param.level); });

// The texts of the panel on top: its title (none for the hint) and its description.
std::pair<std::string, std::string> PanelTexts() {
    eng::Node* root = nullptr;
    if (GuideTest::Top() == Max && GuideMaxUIPanel::panel) root = GuideMaxUIPanel::panel->node();
    if (GuideTest::Top() == Min && GuideMinUIPanel::panel) root = GuideMinUIPanel::panel->node();
    if (!root) return {};
    // A missing node, or one without a Text component, reads as an empty string, so a hint without
    // a title needs no special case.
    auto text = [root](const char* path) {
        eng::Node* n = root->Find(path);
        eng::Text* t = n ? n->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : std::string();
    };
    return {text("bg/Title"), text("bg/Remark")};
}

TEST_F(GuideTest, EachPictureLevelShowsItsTitlePictureAndOwnDescription) {
    // Pairs of level and picture index: {16, 4} means level 16 must show card4, the fifth picture
    // from Play().
    const std::pair<int, int> levels[] = {{2, 1},    {16, 4},   {18, 5},   {28, 9},   {36, 10},  {51, 14},
                                          {76, 16},  {81, 17},  {101, 18}, {126, 19}, {151, 20}, {201, 21},
                                          {301, 22}, {401, 23}, {501, 24}, {551, 25}};
    for (auto [level, picture] : levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        // One fixture serves the whole loop, so the previous level's panel is cleared before Top()
        // is asked about this one.
        UI::Instance().ClearUI();
        Play(level);
        ASSERT_EQ(Top(), Max);
        EXPECT_EQ(PictureShown(), picture);
        const auto [title, remark] = PanelTexts();
        EXPECT_EQ(title, "Level : " + std::to_string(level));
        EXPECT_EQ(remark, BaseUIAnimation::LanguageText("GuideMaxRemark" + std::to_string(level)));
        // The check above compares with the same lookup, so it would also hold if a missing row
        // gave back its key. The keys start with "Guide", so a text that starts this way counts as
        // missing; rfind from 0 tests the prefix only.
        EXPECT_NE(remark.rfind("Guide", 0), 0u) << "no caption row: " << remark;
        eng::Node* next = GuideMaxUIPanel::panel->NextButton();
        EXPECT_EQ(next->Find("Label")->GetComponent<eng::Text>()->text, "Got it!");
    }
}

TEST_F(GuideTest, EveryHintReadsACaptionOfItsOwn) {
    // The hints of the first step, and the boss hint of each boss level.
    for (int level : {3, 4, 5, 6, 11, 12, 14, 24, 27, 41, 44, 80001, 80005, 80010}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Showing the hint on 80001 stores DB_BossGuide; without this wipe, that value would keep
        // the hint away on 80005 and 80010.
        eng::PlayerPrefs::DeleteAll();
        UI::Instance().ClearUI();
        Play(level);
        ASSERT_EQ(Top(), Min);
        const std::string remark = PanelTexts().second;
        EXPECT_EQ(remark, BaseUIAnimation::LanguageText("GuideMin1Remark" + std::to_string(level)));
        EXPECT_NE(remark.rfind("Guide", 0), 0u) << "no caption row: " << remark;
    }
}

TEST_F(GuideTest, TheShotIsHeldWhileTheGuideSaysSoAndFreeUnderTheSmallHint) {
    Play(3);  // the swap step holds the shot, under the small hint
    ASSERT_EQ(Top(), Min);
    const eng::Vec3 aim{360, 900, 0};
    auto shoot = [&] {
        // The front bubble is caught before the gesture, because the launcher may hold another one
        // afterwards. The Ref turns null if the bubble is destroyed.
        eng::Ref<ReadyBubble> front(BubbleSpawner::Instance->ready_1->GetComponent<ReadyBubble>());
        harness->Press(aim.x, aim.y);
        harness->Drag(aim.x, aim.y + 5);
        harness->Release(aim.x, aim.y + 5);
        harness->RunFrames(2);
        return front && front->move;
    };
    EXPECT_FALSE(shoot()) << "fired while the guide holds the shot";
    // Set by hand, since the swap notification would also close the hint, and this shot has to be
    // tried with the hint on top.
    Guide().isCanShoot = true;
    ASSERT_EQ(Top(), Min);
    EXPECT_TRUE(shoot()) << "the small hint on top must leave the shooter free";
    harness->RunSeconds(0.5f);
    EXPECT_NE(Top(), Min) << "the shot sends the hint away";
}

TEST_F(GuideTest, ABoosterBubbleThePointedBarrelsCannotPowerFreesTheShot) {
    Play(14);  // both barrels charged and pointed, the shot held until they are used
    ASSERT_FALSE(ReadyBubble::hooks.GuideAllowsShot());
    // From here the two answers differ: the hook lets the shot go while isCanShoot stays false, so
    // neither can stand in for the other.
    BubbleSpawner::Instance->useSkill3();  // the bomb booster takes the launcher
    harness->RunSeconds(0.3f);
    EXPECT_TRUE(ReadyBubble::hooks.GuideAllowsShot()) << "no barrel can be used and no shot fired: the level stalls";
    EXPECT_FALSE(Guide().isCanShoot) << "the step still waits for its barrels";
}

TEST_F(GuideTest, TheBossHintShowsOnTheFirstBossLevelOnlyAndATapSendsItAway) {
    Play(80001);
    EXPECT_EQ(Top(), Min);
    EXPECT_FALSE(Guide().isCanShoot);
    // The value is stored while the hint is still up, so leaving the level before the tap counts
    // as shown too.
    EXPECT_EQ(DataManager::GetUserDataI("DB_BossGuide"), 1);
    harness->Tap(100, 1000);
    harness->RunSeconds(0.5f);
    EXPECT_EQ(Top(), None);
    EXPECT_TRUE(Guide().isCanShoot);

    // Played again, and another boss level: the hint stays away.
    for (int boss : {80001, 80002}) {
        // Only the panels are cleared. The stored DB_BossGuide value stays and keeps the hint away
        // in both rounds.
        UI::Instance().ClearUI();
        Play(boss);
        EXPECT_EQ(Top(), None) << "boss level " << boss;
        EXPECT_TRUE(Guide().isCanShoot);
    }
}

TEST_F(GuideTest, AScriptMissingItsPictureStopsThereAndLeavesTheShotAlone) {
    // Play() would hand over a full set of pictures, so the scene is loaded by hand and
    // initGuide() called without the banner.
    LevelManager::Instance().iNowSelectLevelIndex = 16;
    harness->LoadScene("GameScene");
    harness->Step();
    // Leaves indexes 0 to 2 valid while level 16 asks for 4. The script opens its panel first and
    // then finds no picture, so guideImg stays null with the panel still on top.
    Guide().gameGuides.resize(3);  // picture 4 is missing
    Guide().initGuide();
    EXPECT_EQ(Guide().guideImg, nullptr);
    harness->RunSeconds(0.5f);
    EXPECT_EQ(Top(), Max) << "the panel opened before the picture was chosen";
}
