/*
 * Plays real level scenes and buys from the store inside them, checking that gold, goods, HUD and
 * game state change together. Start builds a small board and brings it to the point where the
 * player may shoot; the Tap helpers then send screen taps through the harness, and the tests read
 * the level, the panel stack and the store. Simulated time only passes when the harness runs, so a
 * wait has to follow whatever opens, closes or animates. Global hooks are saved before the store's
 * templates are registered and restored after each test.
 */
#include <filesystem>
#include <string>

#include "level/flow/TurnFixture.h"
#include "meta/ShippedText.h"
#include "app/UtilUI.h"
#include "app/BaseUIAnimation.h"
#include "app/AdService.h"
#include "app/InitAndroid.h"
#include "app/LosePanel.h"
#include "app/UI.h"
#include "data/PayManager.h"
#include "engine/Resources.h"
#include "level/bot/AutoPlayer.h"
#include "level/powers/MuTong.h"
#include "level/shot/ReadyBubble.h"
#include "level/hud/SkillView.h"
#include "data/Util.h"
#include "meta/ChinaPay.h"
#include "meta/ChinaShopPanel.h"
#include "scenes/templates/ResultTemplates.h"
#include "scenes/templates/DailyTemplates.h"
#include "scenes/templates/StoreTemplates.h"

using eng::Node;

namespace {

// A level scene with the store's panels and the lose panel in it, the shipped
// prices and offers, and gold to spend.
class StoreInLevel : public TurnFixture {
protected:
    // The hooks are copied before the templates are registered, so that TearDown restores the
    // state from before this test. The panel stack is cleared because tests count its panels, and
    // one left over would spoil that.
    void SetUp() override {
        TurnFixture::SetUp();
        savedLose = LosePanel::offer;
        savedPay = PayManager::Instance().hooks;
        savedMuTong = MuTong::hooks;
        // copy_file throws if the target exists, so dir_ must not already hold this file.
        std::filesystem::copy_file(std::filesystem::path(BG_ASSET_DIR) / "UIPanelType.json", dir_ / "UIPanelType.json");
        DataManager& data = DataManager::Instance();
        data.dDataSystemConfig = DataManager::ParseTable("SystemConfig", ShippedText("Data/SystemConfig.txt"));
        data.dDataBuyDaojuList = DataManager::ParseTable("BuyDaojuList", ShippedText("Data/BuyDaojuList.txt"));
        UI::Instance().ClearUI();
        RegisterResultTemplates();
        RegisterStoreTemplates();
        DataManager::SaveUserDate("DB_GOLD", 200);
        // This flag is static and keeps its value from one test to the next, so it is set to a
        // known state here.
        BaseUIAnimation::bClickButton = true;
        for (int n = 0; n <= 6; ++n) DataManager::SaveUserDate("DB_SkillOpen_" + std::to_string(n), 1);
    }
    void TearDown() override {
        UI::Instance().ClearUI();
        LosePanel::offer = savedLose;
        PayManager::Instance().hooks = savedPay;
        MuTong::hooks = savedMuTong;
        TurnFixture::TearDown();
    }

    // Plays a level of four rows with `moves` and the barrels `on`; the intro is over.
    void Start(int moves, std::initializer_list<int> on = {}) {
        // Builds 42 bubbles: even rows have 11 of A and odd rows 10 of C, joined by commas with
        // none in front of the first.
        std::string items;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < (r % 2 ? 10 : 11); ++c) items += (items.empty() ? "" : ",") + Item(r % 2 ? "C" : "A", r, c);
        // The level number 30 returns in the key UserLevelGamelose30, which a later test reads.
        Play(LevelWith(items, 3, moves), 30);
        // Numbers 1, 2 and 4 switch on their own barrel; any other value switches on G5.
        for (int b : on) (b == 1 ? Level().G1 : b == 2 ? Level().G2 : b == 4 ? Level().G4 : Level().G5) = 1;
        // The wait is bounded at five simulated seconds. A failure here returns from Start only,
        // and the test body still runs.
        ASSERT_TRUE(harness_->RunUntil([this] { return Spawner().initReady && Spawner().ready_1 && !Spawner().gameMove; }, 5));
        Pass().bGameStart = true;
        harness_->RunSeconds(0.2f);  // the barrels read their switches
    }

    // Nodes on the board have world positions, so the main camera must turn them into screen
    // points before the tap.
    void TapWorld(const Node* n) {
        const eng::Vec3 p = eng::Camera::main->WorldToScreenPoint(n->position());
        harness_->Tap(p.x, p.y);
    }
    // The HUD sits on an overlay canvas: its world position is its screen position.
    void TapHud(const Node* n) {
        const eng::Vec3 p = n->position();
        harness_->Tap(p.x, p.y);
    }
    // A control of the panel on top, which sits on an overlay canvas.
    void TapPanel(const std::string& path) {
        // The path is looked up in the top panel alone, so a control of a panel beneath it is not
        // found. Open panels need RunPanelIn first, so that the control is at its final place.
        BasePanel* top = UI::Instance().GetLivePanel(UI::Instance().GetTopPanelType());
        ASSERT_NE(top, nullptr);
        Node* n = top->node()->Find(path);
        ASSERT_NE(n, nullptr) << path;
        const eng::Vec3 p = n->position();
        harness_->Tap(p.x, p.y);
        harness_->RunSeconds(0.6f);  // past the shared button debounce
    }
    UIPanelType Top() { return UI::Instance().GetTopPanelType(); }
    void RunPanelIn() { harness_->RunSeconds(0.5f); }
    static int Gold() { return PayManager::Gold(); }

    LosePanel::MovesOffer savedLose;
    PayManager::Hooks savedPay;
    MuTong::Hooks savedMuTong;
};

TEST_F(StoreInLevel, AHudBoosterWithNoneHeldIsBoughtFromItsPanelAndShowsOnTheButton) {
    Start(20);
    // The first HUD button belongs to booster 4, whose count is checked below.
    SkillView& bomb = *Hud().LSelectSkillObj[0]->GetComponent<SkillView>();
    TapHud(bomb.node());
    RunPanelIn();
    ASSERT_EQ(Top(), UIPanelType::BuySkillUIChina);
    TapPanel("bg/BuyBtn");
    EXPECT_EQ(Gold(), 200 - 90) << "the price of booster 4";
    EXPECT_EQ(PayManager::Instance().GetSkillCount(4), 1);
    EXPECT_EQ(bomb.iSkillCount, 1) << "the button shows what was bought";
    // The panel stays a while to show the reward, so its going is checked only after this wait.
    harness_->RunSeconds(1.5f);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0) << "the panel goes once the reward has shown";
}

TEST_F(StoreInLevel, WhileAPurchasePanelShowsAChargedBarrelIsNotUsed) {
    Start(20, {2});
    MuTong* fire = MuTong::Barrel(2);
    // Charges the barrel directly, so a tap reaching it would use the charge and Charged would
    // turn false.
    fire->AddSkill();
    UI::Instance().OpenPanel(UIPanelType::BuySkillUIChina);
    RunPanelIn();
    EXPECT_TRUE(UtilUI::GetNowOpenUI()) << "a purchase panel is a pop-up";
    TapWorld(fire->MT.get());
    harness_->RunSeconds(0.3f);
    EXPECT_TRUE(fire->Charged());
    EXPECT_EQ(Top(), UIPanelType::BuySkillUIChina);
}

TEST_F(StoreInLevel, TooLittleGoldOpensTheShopOnItsCurrencyPageAndSpendsNothing) {
    Start(20);
    // One short of the 90 that booster 4 costs.
    DataManager::SaveUserDate("DB_GOLD", 89);
    TapHud(Hud().LSelectSkillObj[0].get());
    RunPanelIn();
    TapPanel("bg/BuyBtn");
    RunPanelIn();
    EXPECT_EQ(Top(), UIPanelType::ChinaShop);
    // The instance is a handle that may be empty, so it is tested before it is dereferenced.
    ASSERT_TRUE(ChinaShopPanel::instance);
    EXPECT_EQ(ChinaShopPanel::instance->page(), ChinaShopPanel::Page::zuanshi);
    EXPECT_EQ(Gold(), 89);
    EXPECT_EQ(PayManager::Instance().GetSkillCount(4), 0);
}

TEST_F(StoreInLevel, AnUnchargedBarrelSellsItsChargeAndTheChargeLandsInThatBarrel) {
    // Two barrels are switched on so that a charge landing in the wrong one would be noticed.
    Start(20, {2, 4});
    MuTong* fire = MuTong::Barrel(2);
    ASSERT_NE(fire, nullptr);
    ASSERT_FALSE(fire->Charged());
    TapWorld(fire->MT.get());
    RunPanelIn();
    ASSERT_EQ(Top(), UIPanelType::BuyGangUI);
    TapPanel("bg/BuyBtn");
    EXPECT_TRUE(fire->Charged());
    EXPECT_FALSE(MuTong::Barrel(4)->Charged());
    EXPECT_EQ(Gold(), 200 - 40);
}

TEST_F(StoreInLevel, TheBuyMovesButtonAtTenMovesResumesWithFiveMore) {
    Start(11);
    // Takes one move off the eleven; the button appears at ten.
    Level().CutBubble();
    ASSERT_TRUE(Hud().nowBuyBubble) << "ten moves left: the buy-moves button";
    // Gives the button time to settle, as the tap uses the position read just after.
    harness_->RunSeconds(0.4f);
    Node* button = Hud().nowBuyBubble.get();
    const eng::Vec3 p = button->position();
    harness_->Tap(p.x, p.y);
    RunPanelIn();
    ASSERT_EQ(Top(), UIPanelType::NowBuyBubbleUI);
    TapPanel("bg/BuyBtn");
    // Ten moves left plus five bought.
    EXPECT_EQ(Level().iBubbleCount, 15);
    EXPECT_EQ(Gold(), 200 - 60);
    EXPECT_EQ(Hud().bubbleCountText->text, "15");
    // The node is removed over the following frames; the reference then reads as empty.
    harness_->RunFrames(2);
    EXPECT_FALSE(Hud().nowBuyBubble) << "the button goes with the purchase";
}

TEST_F(StoreInLevel, ALostLevelBuysMovesFromTheLosePanelAndPlaysOnWithTheLauncherRebuilt) {
    Start(20);
    // Leaves a single move, so the shot below is the last one and the level is lost.
    Level().iBubbleCount = 1;
    harness_->Press(360, 900);
    harness_->Release(360, 900);
    ASSERT_TRUE(harness_->RunUntil([this] { return Top() == UIPanelType::Lose; }, 8))
        << "no lose panel " << Level().iBubbleCount << " " << Shown("PreFail") << " " << Shown("LevelEnd") << " "
        << UI::Instance().GetPanelCount();
    RunPanelIn();
    ASSERT_TRUE(LosePanel::panel);
    Node* offer = LosePanel::panel->node()->Find("bg/MovesBtn");
    ASSERT_TRUE(offer && offer->activeSelf()) << "the panel offers moves before it gives up";
    EXPECT_EQ(Level().iBubbleCount, 0);
    // A reference that turns empty if the spawner's node is destroyed, which is how the test tells
    // play going on from a level loaded anew.
    const eng::Ref<Node> board(Spawner().node());

    TapPanel("bg/MovesBtn");
    harness_->RunSeconds(0.5f);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    EXPECT_TRUE(board) << "play goes on in the same level";
    EXPECT_EQ(Level().iBubbleCount, 5);
    EXPECT_EQ(Gold(), 200 - 60);
    EXPECT_EQ(DataManager::GetUserDataI("UserLevelGamelose30"), 0) << "no loss is stored";
    EXPECT_FALSE(Level().bLoseGame);
    // Buying moves is not enough to shoot: the launcher has to be refilled, and both ready flags
    // must be set with no move in progress.
    ASSERT_TRUE(harness_->RunUntil([this] { return Spawner().ready_1 && Spawner().ready_2 && !Spawner().isReadyMove; }, 3))
        << "the launcher is loaded again";
    EXPECT_TRUE(Level().CheckBubble());

    // Out of moves again, with no gold for more: the shop opens over the panel, nothing is spent.
    DataManager::SaveUserDate("DB_GOLD", 10);
    // Repeats the loss with 10 gold against a price of 60, so the purchase must be refused and the
    // count stay at 0.
    Level().iBubbleCount = 1;
    harness_->Press(360, 900);
    harness_->Release(360, 900);
    ASSERT_TRUE(harness_->RunUntil([this] { return Top() == UIPanelType::Lose; }, 8));
    RunPanelIn();
    TapPanel("bg/MovesBtn");
    RunPanelIn();
    EXPECT_EQ(Top(), UIPanelType::ChinaShop);
    EXPECT_EQ(Level().iBubbleCount, 0);
    EXPECT_EQ(Gold(), 10);
}

TEST_F(StoreInLevel, ALostLevelWatchesAVideoToTheEndForFiveMoreMoves) {
    // The fixture does not save these hooks, so the test copies them before registering the daily
    // templates and puts them back at its end.
    const InitAndroid::Hooks savedBridge = InitAndroid::hooks;
    RegisterDailyTemplates();
    DataManager::Instance().bShowAdisVideo = true;
    Start(20);
    Level().iBubbleCount = 1;
    harness_->Press(360, 900);
    harness_->Release(360, 900);
    ASSERT_TRUE(harness_->RunUntil([this] { return Top() == UIPanelType::Lose; }, 8));
    RunPanelIn();
    const eng::Ref<Node> board(Spawner().node());
    TapPanel("bg/VideoBtn");
    ASSERT_TRUE(HouseAdvert::shown) << "the video plays over the lose panel";
    EXPECT_EQ(Top(), UIPanelType::Lose) << "until it ends";
    // Runs just past the end of the video, since the moves are granted only once it has played
    // through.
    harness_->RunSeconds(HouseAdvert::kVideoLength + 0.5f);
    EXPECT_FALSE(HouseAdvert::shown);
    harness_->RunSeconds(0.5f);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    EXPECT_TRUE(board) << "play goes on in the same level";
    EXPECT_EQ(Level().iBubbleCount, 5);
    EXPECT_EQ(Gold(), 200) << "the video costs nothing";
    EXPECT_FALSE(Level().bLoseGame);
    // The rewarded videos are counted under a key that ends in the date text from Util.
    EXPECT_EQ(DataManager::GetUserDataI("DB_OpenADReward_Lose" + Util::getInterNetTime()), 1);
    InitAndroid::hooks = savedBridge;
}

TEST_F(StoreInLevel, TheBotUsesWhatItOwnsButNeverBuys) {
    Start(20);
    Level().iBubbleCount = 2;
    AutoPlayer bot;
    // The frame limit turns a bot that never finishes into a failed check instead of an endless
    // loop. The bot acts before each step so that its input belongs to that frame.
    for (int frame = 0; frame < 3000 && !Level().outcome.finished; ++frame) {
        bot.BeforeFrame();
        harness_->Step();
    }
    EXPECT_TRUE(Level().outcome.finished && !Level().outcome.win) << "the bot gave the lost level up";
    // 200 gold would have paid for moves at 60, so the unspent balance shows that the bot chose
    // not to buy.
    EXPECT_EQ(Gold(), 200);
    EXPECT_EQ(Level().iBubbleCount, 0);
}

TEST_F(StoreInLevel, TheBossRewardPaysThroughTheGrant) {
    Start(20);
    // The hook must be set before it is called; the store's registration connects it to the grant.
    ASSERT_TRUE(GameUI::hooks.addRewardAll);
    GameUI::hooks.addRewardAll(3, 50);
    // Kind 7 is booster 4, the one on the first HUD button, while kind 3 above is gold: 200 + 50 =
    // 250.
    GameUI::hooks.addRewardAll(7, 2);
    EXPECT_EQ(Gold(), 250);
    EXPECT_EQ(PayManager::Instance().GetSkillCount(4), 2);
    EXPECT_EQ(Hud().LSelectSkillObj[0]->GetComponent<SkillView>()->iSkillCount, 2) << "the button shows the prize";
}

}  // namespace
