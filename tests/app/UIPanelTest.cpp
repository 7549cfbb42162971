/*
 * Runs the panel stack, the panel path file, generated panels, the pop-up query and the animated
 * buttons against real nodes, with a harness that advances frames and sends touches. A typical
 * test opens or closes through the shared UI instance, checks what must hold at once, then runs
 * enough time for a slide to end and checks the result. Templates have to be registered before the
 * open that builds them, and a node pointer taken earlier is dead once its panel has been
 * destroyed. The waits matter: 0.35 s covers an entry slide, 0.25 s a resume or an exit.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/UIFixture.h"
#include "app/BtnAnimationBase.h"
#include "app/UtilUI.h"
#include "app/panels/HuaHelpUIPanel.h"
#include "data/ContentError.h"
#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/UIControls.h"

namespace {

using uitest::TestPanel;
using P = UIPanelType;

// Pins enum numbers at compile time: a member added or removed earlier in the list that shifts one
// of these four stops the build.
static_assert(static_cast<int>(P::Play) == 1 && static_cast<int>(P::BuySkillUI) == 31);
static_assert(static_cast<int>(P::GuideMinPanel) == 47 && static_cast<int>(P::GuideMaxPanel) == 48);

// An overlay canvas with the hidden dim mask, as every scene with panels has.
class UIPanelTest : public uitest::UIFixture {
protected:
    // The base SetUp comes first, and the mask starts inactive so that a test can see an open turn
    // it on. Only these four types get a template here; a test that needs another type to build
    // registers it itself.
    void SetUp() override {
        UIFixture::SetUp();
        canvas = eng::Node::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        mask = eng::Node::Create("Mask", canvas);
        mask->SetActive(false);
        for (P p : {P::Play, P::NoticePanel, P::ExitUI, P::GuideMinPanel}) RegisterPanel(p);
    }

    UI& Stack() { return UI::Instance(); }
    // Height relative to the resting place: 0 is in place, H is waiting above the screen, -H is
    // pushed out below by a newer panel. It dereferences the pointer unchecked, so the panel must
    // still exist.
    static float Y(TestPanel* p) { return p->node()->localPosition().y; }
    static eng::CanvasGroup* Group(TestPanel* p) { return p->node()->GetComponent<eng::CanvasGroup>(); }

    // Read when the fixture is constructed, before SetUp, and fixed from then on.
    const float H = static_cast<float>(eng::Screen::height);
    eng::Node* canvas = nullptr;
    eng::Node* mask = nullptr;
};

// Both opens come in the same frame, while the first slide is still running. Zero pauses shows
// that the panel was not treated as lying under itself.
TEST_F(UIPanelTest, APanelAlreadyOnTopIsNotOpenedAgain) {
    Stack().OpenPanel(P::Play);
    Stack().OpenPanel(P::Play);
    harness->RunSeconds(0.5f);
    EXPECT_EQ(Stack().GetPanelCount(), 1);
    EXPECT_EQ(Stack().GetTopPanelType(), P::Play);
    EXPECT_EQ(builtPanels[P::Play], 1);
    EXPECT_EQ(Panel(P::Play)->pauses, 0);
    EXPECT_NEAR(Y(Panel(P::Play)), 0, 1e-3);
}

// Follows one panel through its whole life: y goes H, 0, then -H under the second panel, back to H
// and down to 0 again. A resume replays the entry from above instead of returning from below.
TEST_F(UIPanelTest, ClosingThePanelAboveResumesTheOneBelowWithItsSlide) {
    Stack().OpenPanel(P::Play);
    EXPECT_TRUE(mask->activeSelf());
    TestPanel* a = Panel(P::Play);
    EXPECT_NEAR(Y(a), H, 1e-3) << "a sliding panel starts above the screen";
    harness->RunSeconds(0.35f);
    EXPECT_NEAR(Y(a), 0, 1e-3);

    Stack().OpenPanel(P::NoticePanel);
    TestPanel* b = Panel(P::NoticePanel);
    // Touches are cut off as soon as the other panel opens, while the slide is still running; the
    // alpha is checked only once it has ended.
    EXPECT_FALSE(Group(a)->blocksRaycasts);
    harness->RunSeconds(0.35f);
    EXPECT_NEAR(Y(a), -H, 1e-3);
    EXPECT_EQ(a->pauses, 1);
    EXPECT_EQ(Group(a)->alpha, 0);
    EXPECT_NEAR(Y(b), 0, 1e-3);
    EXPECT_EQ(Stack().GetTopPanelType(), P::NoticePanel);

    Stack().ClosePanel();
    // No time has run since the close, so the jump from -H to H, the alpha and the raycasts must
    // all be set inside ClosePanel itself.
    EXPECT_NEAR(Y(a), H, 1e-3);
    EXPECT_EQ(Group(a)->alpha, 1);
    EXPECT_TRUE(Group(a)->blocksRaycasts);
    harness->RunSeconds(0.25f);
    EXPECT_NEAR(Y(a), 0, 1e-3);
    EXPECT_EQ(a->resumes, 1);
    EXPECT_EQ(Panel(P::NoticePanel), nullptr) << "the closed panel is gone";
    EXPECT_TRUE(mask->activeSelf());

    Stack().ClosePanel();
    // The exit slide ends somewhere between 0.1 s and 0.25 s, so the mask is checked on both sides
    // of that end.
    harness->RunSeconds(0.1f);
    EXPECT_TRUE(mask->activeSelf()) << "the mask goes with the end of the slide";
    harness->RunSeconds(0.15f);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_EQ(Stack().GetPanelCount(), 0);
    EXPECT_EQ(Stack().GetTopPanelType(), P::NONE);
    EXPECT_EQ(Panel(P::Play), nullptr);
}

// The second argument of OpenPanel is a first-in, first-out queue. Closing Play takes ExitUI and
// leaves {NoticePanel}; closing ExitUI takes NoticePanel and leaves it empty.
TEST_F(UIPanelTest, ClosingTheLastPanelOpensAQueuedTypeAndKeepsTheMask) {
    Stack().OpenPanel(P::Play, {P::ExitUI, P::NoticePanel});
    EXPECT_EQ(Stack().GetListUIType(), (std::vector<P>{P::ExitUI, P::NoticePanel}));
    harness->RunSeconds(0.35f);

    Stack().ClosePanel();
    EXPECT_EQ(Stack().GetTopPanelType(), P::ExitUI);
    EXPECT_EQ(Stack().GetListUIType(), std::vector<P>{P::NoticePanel});
    // Long enough for Play's exit slide to finish, which is the moment the mask would drop if
    // nothing had followed it.
    harness->RunSeconds(0.35f);
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_EQ(Panel(P::Play), nullptr);

    Stack().ClosePanel();
    EXPECT_EQ(Stack().GetTopPanelType(), P::NoticePanel);
    EXPECT_TRUE(Stack().GetListUIType().empty());
}

// The panel below stays on the stack but remains in its paused state, at -H with alpha 0, and the
// queue given with the first open is left as it was.
TEST_F(UIPanelTest, ClosingWithClearAllDoesNotResumeTheOneBelow) {
    Stack().OpenPanel(P::Play, {P::ExitUI});
    Stack().OpenPanel(P::NoticePanel);
    harness->RunSeconds(0.35f);
    // The first flag asks for the exit slide, the second suppresses the resume of the panel below.
    Stack().ClosePanel(true, true);
    harness->RunSeconds(0.5f);
    TestPanel* a = Panel(P::Play);
    EXPECT_EQ(Stack().GetPanelCount(), 1);
    EXPECT_EQ(a->resumes, 0);
    EXPECT_NEAR(Y(a), -H, 1e-3);
    EXPECT_EQ(Group(a)->alpha, 0);
    EXPECT_EQ(Stack().GetListUIType(), std::vector<P>{P::ExitUI});
}

// The exemption belongs to the type being opened, not to the stack: an ordinary panel opened above
// a guide panel still brings the mask up.
TEST_F(UIPanelTest, GuidePanelsOpenWithoutTheDimMask) {
    Stack().OpenPanel(P::GuideMinPanel);
    EXPECT_FALSE(mask->activeSelf());
    Stack().OpenPanel(P::Play);
    EXPECT_TRUE(mask->activeSelf());
}

TEST_F(UIPanelTest, OpeningFoldsTheCornerMenusSoundsAndIsLogged) {
    std::vector<std::string> logged;
    int folds = 0;
    // The hooks are set before the first open because each open calls them once. Two opens
    // therefore give two folds and two names, in opening order.
    BaseUIAnimation::hooks.FoldCornerMenus = [&] { ++folds; };
    BaseUIAnimation::hooks.OpenAndClickBtn = [&](const std::string& name) { logged.push_back(name); };
    Stack().OpenPanel(P::Play);
    Stack().OpenPanel(P::ExitUI);
    EXPECT_EQ(folds, 2);
    EXPECT_EQ(logged, (std::vector<std::string>{"Play", "ExitUI"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"ButtonClick", "ButtonClick"}));
}

// One panel kind with the local positions expected at three moments. The kinds differ in which
// parts of the template's own position they keep.
struct ShowCase {
    UIType kind;
    eng::Vec3 entered;  // right after the open
    eng::Vec3 shown;    // once its slide is over
    eng::Vec3 resumed;  // right after the panel above closed
};

class PanelPresentation : public UIPanelTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(PanelPresentation, PlacesThePanelForItsKind) {
    const ShowCase& c = GetParam();
    eng::Resources::RegisterTemplate(Stack().PanelPaths().at(P::PayMaskPanel), [&c](eng::Node* parent) {
        eng::Node* root = eng::Node::Create("PayMask", parent);
        // Deliberately off centre, so that keeping, zeroing and replacing a coordinate give
        // different results.
        root->SetLocalPosition({30, 40, 0});
        root->AddComponent<TestPanel>(c.kind);
        return root;
    });
    // Compares by distance with a small tolerance, since a slide need not end on exactly equal
    // floats.
    auto near = [](eng::Vec3 a, eng::Vec3 b) { return eng::Vec3::Distance(a, b) < 1e-3f; };
    Stack().OpenPanel(P::PayMaskPanel);
    TestPanel* p = Panel(P::PayMaskPanel);
    EXPECT_TRUE(near(p->node()->localPosition(), c.entered)) << p->node()->localPosition().y;
    harness->RunSeconds(0.35f);
    EXPECT_TRUE(near(p->node()->localPosition(), c.shown));

    Stack().OpenPanel(P::Play);
    harness->RunSeconds(0.25f);
    EXPECT_NEAR(p->node()->localPosition().y, -H, 1e-3) << "every kind slides away when paused";
    Stack().ClosePanel();
    // A POP panel is back at the top at this moment with its slide still to run, so its resume
    // count is not checked here. The other kinds are already in place and must have been resumed
    // within ClosePanel.
    if (c.kind != UIType::POP) {
        EXPECT_EQ(p->resumes, 1);
    }
    EXPECT_TRUE(near(p->node()->localPosition(), c.resumed)) << p->node()->localPosition().y;
}

// From the template's (30, 40), POP keeps x and slides y from 1280 to 0, STATIC is moved to the
// origin, and DOWN stays where the template put it. The 1280 is written out, so the POP case
// relies on a screen of that height.
INSTANTIATE_TEST_SUITE_P(Kinds, PanelPresentation,
                         ::testing::Values(ShowCase{UIType::POP, {30, 1280, 0}, {30, 0, 0}, {30, 1280, 0}},
                                           ShowCase{UIType::STATIC, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
                                           ShowCase{UIType::DOWN, {30, 40, 0}, {30, 40, 0}, {30, 40, 0}}));

// Without the slide the mask drops inside the call, but the panel is only required to be gone
// after the next frame step.
TEST_F(UIPanelTest, AnExitWithoutItsSlideGoesAtTheEndOfTheFrame) {
    Stack().OpenPanel(P::Play);
    harness->RunSeconds(0.35f);
    Stack().ClosePanel(false);
    EXPECT_FALSE(mask->activeSelf());
    harness->Step();
    EXPECT_EQ(Panel(P::Play), nullptr);
}

// The reopen comes 0.1 s into the exit slide. The 0.5 s after it runs past the end of both slides,
// so an exit left running would show up as a missing panel or a hidden mask.
TEST_F(UIPanelTest, APanelReopenedDuringItsExitSlideIsKept) {
    Stack().OpenPanel(P::Play);
    harness->RunSeconds(0.35f);
    Stack().ClosePanel();
    harness->RunSeconds(0.1f);
    Stack().OpenPanel(P::Play);
    harness->RunSeconds(0.5f);
    ASSERT_NE(Panel(P::Play), nullptr);
    // Still one build: the same instance is taken back from its exit. Only after a real
    // destruction does the count go to 2.
    EXPECT_EQ(builtPanels[P::Play], 1);
    EXPECT_NEAR(Y(Panel(P::Play)), 0, 1e-3);
    EXPECT_TRUE(mask->activeSelf());

    Stack().ClosePanel(false);
    harness->Step();
    Stack().OpenPanel(P::Play);
    EXPECT_EQ(builtPanels[P::Play], 2) << "a destroyed panel is built anew";
}

// Separates two kinds of failure. When nothing can be built, the stack, the mask and the top panel
// stay as they were; when a node is built but carries no panel, the open fails later and undoes
// more.
TEST_F(UIPanelTest, APanelNeverBuiltChangesNothingAndAFailedOpenClosesTheTopPanelAndTheMask) {
    Stack().OpenPanel(P::Play);
    harness->RunSeconds(0.35f);
    Stack().OpenPanel(P::Lose);   // listed, but no template
    Stack().OpenPanel(P::Play2);  // not in the panel path file at all
    EXPECT_EQ(Stack().GetPanelCount(), 1);
    EXPECT_EQ(Stack().GetTopPanelType(), P::Play) << "the panel on top stays, and stays active";
    EXPECT_TRUE(mask->activeSelf());

    // A template that builds no panel: the open fails, and takes the top panel and the mask with it.
    eng::Resources::RegisterTemplate(Stack().PanelPaths().at(P::Lose), [](eng::Node* parent) { return eng::Node::Create("NoPanel", parent); });
    Stack().OpenPanel(P::Lose);
    // The count drops from 1 to 0 within the failed open, but Play itself is given the time of an
    // exit slide before it must be gone.
    EXPECT_EQ(Stack().GetPanelCount(), 0);
    EXPECT_FALSE(mask->activeSelf());
    harness->RunSeconds(0.25f);
    EXPECT_EQ(Panel(P::Play), nullptr);
}

// A single close empties a stack of two: the exit of the top panel fails, and the panel below goes
// as well instead of being resumed.
TEST_F(UIPanelTest, AFailedCloseTakesTheNextPanelAndTheMaskWithIt) {
    Stack().OpenPanel(P::Play);
    Stack().OpenPanel(P::NoticePanel);
    harness->RunSeconds(0.35f);
    Panel(P::NoticePanel)->failOnExit = true;
    // The failing panel is closed without its slide, yet 0.25 s is run afterwards so that the one
    // below has time to go too.
    Stack().ClosePanel(false);
    EXPECT_EQ(Stack().GetPanelCount(), 0);
    EXPECT_FALSE(mask->activeSelf());
    harness->RunSeconds(0.25f);
    EXPECT_EQ(Panel(P::NoticePanel), nullptr);
    EXPECT_EQ(Panel(P::Play), nullptr);
}

// What is dropped is the failure, not the hook: at least 4 updates in 5 frames means that updating
// went on after the first error. One frame of slack is allowed.
TEST_F(UIPanelTest, AFailingFrameHookIsDropped) {
    Stack().OpenPanel(P::Play);
    Panel(P::Play)->failOnUpdate = true;
    harness->RunFrames(5);
    ASSERT_NE(Panel(P::Play), nullptr);
    EXPECT_GE(Panel(P::Play)->updates, 4);
    EXPECT_EQ(Stack().GetTopPanelType(), P::Play);
}

// The stack is cleared straight after the open, with the slide still running. The panel must
// finish that slide at 0 and stay alive, although the stack no longer counts it.
TEST_F(UIPanelTest, ClearUIForgetsTheStackButTouchesNoPanel) {
    Stack().OpenPanel(P::Play, {P::ExitUI});
    Stack().ClearUI();
    harness->RunSeconds(0.35f);
    EXPECT_EQ(Stack().GetPanelCount(), 0);
    EXPECT_TRUE(Stack().GetListUIType().empty());
    ASSERT_NE(Panel(P::Play), nullptr);
    EXPECT_NEAR(Y(Panel(P::Play)), 0, 1e-3);
}

// ---------------------------------------------------------------- the panel path file

TEST(PanelPathFile, ListsEveryPanelTheGameOpens) {
    // Compared as a whole set, so a type missing from the path file and a type listed there but
    // absent here both fail. Adding a panel means changing both.
    const std::set<P> opened = {
        P::Play,           P::yuyanPanel,        P::zhencePanel,    P::wanfaPanel,        P::set1Panel,
        P::maplistPanel,   P::okbuyPanel,        P::ChinaShop,      P::BuyDaoju,          P::WinPanel,
        P::Lose,           P::BuyLives,          P::SaleAdUI,       P::SaleAd2UI,         P::SaleAd3UI,
        P::SkillTip,       P::Reward24UI,        P::SignReward7UI,  P::SignRewardUI,      P::LotteryUI,
        P::PackSkillIconUI, P::cdkeyUI,          P::BuyLivesChinaUI, P::MapRewardUI,      P::BuySkillUIChina,
        P::QuitUI,         P::BuySkillUI,        P::BuyGangUI,      P::NowBuyBubbleUI,    P::HuaHelp,
        P::PayMaskPanel,   P::TovrikAdShowPanel, P::NewTask1UI,     P::NoticePanel,       P::VideoRewardPanel,
        P::ExitUI,         P::GooglePlay3Panel,  P::Qiandao7Panel,  P::GuideMinPanel,     P::GuideMaxPanel,
    };
    std::set<P> listed;
    std::set<std::string> paths;
    for (const auto& [type, path] : UI::Instance().PanelPaths()) {
        listed.insert(type);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // starts-with check.
        EXPECT_EQ(path.rfind("Prefabs/UIPanel/", 0), 0u) << path;
        // The second value of insert is false when the path was already in the set.
        EXPECT_TRUE(paths.insert(path).second) << "two panel types share " << path;
    }
    EXPECT_EQ(listed, opened);
    EXPECT_EQ(UI::Instance().PanelPaths().at(P::HuaHelp), "Prefabs/UIPanel/HuaHelpUIPanel");
}

TEST(PanelPathFile, EveryMemberNameReadsBackAsItsType) {
    // Casting each index to the enum relies on the members being numbered from 0 without gaps.
    for (int i = 0; i < kUIPanelTypeCount; ++i) {
        const P type = static_cast<P>(i);
        // The parser returns an optional, and an empty one never equals a value, so a name that
        // cannot be read back fails as well.
        EXPECT_EQ(ParseUIPanelType(UIPanelTypeName(type)), type) << i;
    }
    // Names are matched with their case: "Play" is a member, "play" is not.
    EXPECT_FALSE(ParseUIPanelType("play").has_value());
}

// A label, printed when the case fails, and the file text to parse.
struct BadFile {
    const char* what;
    const char* text;
};

class BrokenPanelPathFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BrokenPanelPathFile, IsRefused) {
    // The exception type matters: text that is not even JSON must also surface as ContentError,
    // since an unrelated exception would fail the check.
    EXPECT_THROW(UI::ParsePanelPaths(GetParam().text), ContentError) << GetParam().what;
}

// Each case breaks one thing. The entry with path 3, for example, names a valid type, so only the
// kind of its path can cause the refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPanelPathFile,
    ::testing::Values(BadFile{"an unknown type", R"({"infoList": [{"panelTypeString": "Shop", "path": "P/Shop"}]})"},
                      BadFile{"no list", R"({"list": []})"}, BadFile{"not JSON", "infoList:"},
                      BadFile{"a path that is not text", R"({"infoList": [{"panelTypeString": "Play", "path": 3}]})"},
                      BadFile{"an entry without a name", R"({"infoList": [{"path": "P/Play"}]})"}));

// ---------------------------------------------------------------- generated panels

// The help page as its template lays it out: a background with the close button in its middle.
void RegisterHuaHelp() {
    // No node is given a position, so the 100 by 100 button sits in the middle, where the test
    // taps at (360, 640). The panel component is added last, when the children it looks for by
    // name already exist.
    eng::Resources::RegisterTemplate(UI::Instance().PanelPaths().at(P::HuaHelp), [](eng::Node* parent) {
        eng::Node* root = eng::Node::Create("HuaHelpUIPanel", parent);
        eng::Node* bg = eng::Node::Create("bg", root);
        bg->AddComponent<eng::RectTransform>()->sizeDelta = {400, 400};
        bg->AddComponent<eng::Image>();
        eng::Node* close = eng::Node::Create("CloseButton", bg);
        close->AddComponent<eng::RectTransform>()->sizeDelta = {100, 100};
        close->AddComponent<eng::Image>();
        close->AddComponent<eng::Button>();
        root->AddComponent<HuaHelpUIPanel>();
        return root;
    });
}

TEST_F(UIPanelTest, AGeneratedPanelBindsItsCloseButtonAndShowsAsAPopUp) {
    RegisterHuaHelp();
    EXPECT_FALSE(UtilUI::GetNowOpenUI());
    Stack().OpenPanel(P::HuaHelp);
    // One frame is run before the static reference and the button's animation component are
    // checked.
    harness->Step();
    ASSERT_TRUE(HuaHelpUIPanel::panel);
    EXPECT_TRUE(UtilUI::GetNowOpenUI());
    EXPECT_NE(HuaHelpUIPanel::panel->node()->Find("bg/CloseButton")->GetComponent<BtnAnimationBase>(), nullptr);

    harness->RunSeconds(0.35f);  // slid in
    harness->Tap(360, 640);
    // The click is delayed until the button has settled, so by now the panel has left the stack
    // but may still be sliding out. That is why a second wait comes before the reference must be
    // empty.
    harness->RunSeconds(0.25f);  // the click settles, then the panel slides out
    EXPECT_EQ(Stack().GetPanelCount(), 0);
    harness->RunSeconds(0.25f);
    EXPECT_FALSE(HuaHelpUIPanel::panel);
    EXPECT_FALSE(UtilUI::GetNowOpenUI());
}

// A generated panel whose binding fails half way.
class HalfBoundPanel : public GeneratedPanelBase {
public:
    eng::Ref<eng::Image> bg_Image;
    bool initialised = false;

protected:
    // The order is the point: one control is stored before the throw, so the test can tell a
    // binding kept from one rolled back.
    void SetAllMemberValue() override {
        bg_Image = Control<eng::Image>("bg");
        throw std::runtime_error("a control is missing");
    }
    // Leaves a trace if the initialising step is reached in spite of the failed binding.
    void InitUI() override { initialised = true; }
};

TEST_F(UIPanelTest, AGeneratedPanelKeepsWhatItBoundWhenBindingFails) {
    // Replaces the template that SetUp registered for the same path.
    eng::Resources::RegisterTemplate(Stack().PanelPaths().at(P::NoticePanel), [](eng::Node* parent) {
        eng::Node* root = eng::Node::Create("Notice", parent);
        eng::Node::Create("bg", root)->AddComponent<eng::Image>();
        root->AddComponent<HalfBoundPanel>();
        return root;
    });
    Stack().OpenPanel(P::NoticePanel);
    harness->RunFrames(3);
    // The fixture's Panel helper deals in TestPanel, so the live panel is fetched from the stack
    // and cast to the type built here.
    auto* p = dynamic_cast<HalfBoundPanel*>(Stack().GetLivePanel(P::NoticePanel));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->bg_Image);
    EXPECT_FALSE(p->initialised);
    EXPECT_EQ(Stack().GetTopPanelType(), P::NoticePanel);
}

// ---------------------------------------------------------------- the pop-up query

TEST_F(UIPanelTest, OnlyThePopUpWindowsCountAsShowing) {
    RegisterWindows({EnumUIType::PlayUI, EnumUIType::SettingUI});
    UIManager::Instance().OpenUI(EnumUIType::SettingUI);
    EXPECT_FALSE(UtilUI::GetNowOpenUI()) << "the settings window is not a pop-up";
    DataManager::Instance().bUiIsOpen = false;
    UIManager::Instance().OpenUI(EnumUIType::PlayUI);
    EXPECT_TRUE(UtilUI::GetNowOpenUI());
    // P::Play is a panel on the stack, while EnumUIType::PlayUI is a window of UIManager. The
    // panel stays open as the window closes, so the last check has to give false with a panel on
    // the stack.
    Stack().OpenPanel(P::Play);
    UIManager::Instance().CloseUI(EnumUIType::PlayUI);
    harness->Step();
    EXPECT_FALSE(UtilUI::GetNowOpenUI()) << "an ordinary panel does not count";
}

// ---------------------------------------------------------------- buttons

class ButtonTest : public UIPanelTest {
protected:
    // The parent SetUp has to run first because it creates the canvas the button hangs on. Each
    // test adds the animation itself, since its kind differs.
    void SetUp() override {
        UIPanelTest::SetUp();
        button = eng::Node::Create("Btn", canvas);
        button->AddComponent<eng::RectTransform>()->sizeDelta = {120, 80};
        button->AddComponent<eng::Image>();
        button->AddComponent<eng::Button>();
    }
    // Both callbacks count through the fixture, so clicks and presses can be checked separately.
    // The long-press callback already fires when the finger goes down, not after a hold.
    BtnAnimationBase* Make(NewBtnType kind) {
        auto* b = BtnAnimationBase::Add(button, kind, [this] { ++clicks; });
        b->m_OnLongpress = [this] { ++presses; };
        return b;
    }
    eng::Vec3 Scale() const { return button->localScale(); }

    eng::Node* button = nullptr;
    int clicks = 0;
    int presses = 0;
};

TEST_F(ButtonTest, APressSquashesTheButtonAndTheClickActsOnceItSettles) {
    BtnAnimationBase* b = Make(NewBtnType::NONE);
    harness->Press(360, 640);
    EXPECT_EQ(presses, 1);
    harness->RunSeconds(0.55f);
    EXPECT_NEAR(Scale().x, 0.8f, 1e-3);
    EXPECT_NEAR(Scale().y, 0.8f, 1e-3);
    // No release came in between, so the button still counts as held and presses stays at 1.
    harness->Press(360, 640);
    EXPECT_EQ(presses, 1) << "a press while pressed is ignored";

    harness->Release(360, 640);
    EXPECT_EQ(sounds, std::vector<std::string>{"ButtonClick"});
    harness->RunSeconds(0.15f);
    // The click falls between 0.15 s and 0.25 s after the release, whereas the sound plays at
    // once.
    EXPECT_EQ(clicks, 0);
    harness->RunSeconds(0.1f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isPointDown);
    EXPECT_FALSE(b->isPointDownCheck);

    harness->RunSeconds(0.8f);  // breathing: wider than tall, then the other way
    EXPECT_GT(Scale().x, 1.01f);
    EXPECT_LT(Scale().y, 0.99f);
    // Together with the 0.8 s before it, this reaches the opposite half of the breathing cycle.
    harness->RunSeconds(1.2f);
    EXPECT_LT(Scale().x, 0.99f);
    EXPECT_GT(Scale().y, 1.01f);
}

TEST_F(ButtonTest, AStaticButtonAnswersAtOnceAndDoesNotMove) {
    Make(NewBtnType::STATIC);
    harness->Press(360, 640);
    harness->RunSeconds(0.2f);
    EXPECT_NEAR(Scale().x, 1, 1e-6);
    harness->Release(360, 640);
    // Two frames are enough here, while the squashing kind still has no click 0.15 s after its
    // release.
    harness->RunFrames(2);
    EXPECT_EQ(clicks, 1);
    harness->RunSeconds(1);
    EXPECT_NEAR(Scale().x, 1, 1e-6) << "no breathing";
}

TEST_F(ButtonTest, LeavingTheButtonCancelsTheClickAndFreesTheNextPress) {
    BtnAnimationBase* b = Make(NewBtnType::NONE);
    harness->Press(360, 640);
    // The button is 120 by 80 around (360, 640), so (50, 50) is well outside it.
    harness->Drag(50, 50);
    EXPECT_TRUE(b->isPointExit);
    EXPECT_FALSE(b->isPointDownCheck);
    harness->Release(50, 50);
    harness->RunSeconds(0.5f);
    EXPECT_EQ(clicks, 0);
    harness->Press(360, 640);
    // A count of 2 shows that the second press was accepted, which needs the pressed state to have
    // been cleared on leaving.
    EXPECT_EQ(presses, 2);
}

// The flag reads the other way round from its name: it is false while the hold lasts and true once
// another click may act. It is static, so one button's click holds back the others that consult
// it.
TEST_F(ButtonTest, TheSharedDebounceHoldsForHalfASecond) {
    BaseUIAnimation::ClickButton(button);
    EXPECT_FALSE(BaseUIAnimation::bClickButton);
    harness->RunSeconds(0.45f);
    EXPECT_FALSE(BaseUIAnimation::bClickButton);
    EXPECT_LT(Scale().x, 1);
    // Brings the time to 0.55 s, just past the hold. The scale gets until 0.75 s to return to 1.
    harness->RunSeconds(0.1f);
    EXPECT_TRUE(BaseUIAnimation::bClickButton);
    harness->RunSeconds(0.2f);
    EXPECT_NEAR(Scale().x, 1, 1e-3);
}

}  // namespace
