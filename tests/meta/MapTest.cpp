/*
 * Drives the level map scene from outside, the way a player would. A test typically writes stored
 * progress first, lets OpenMap or WinFirstTime build the scene from it, then sends taps, drags or
 * wheel turns through the harness. It lets scene time run and reads back nodes, stored values and
 * open panels. Scene time and the wall clock are separate: RunSeconds moves animations and delays,
 * while lives and offers follow `now`, which the tests move by hand. Managers are reached through
 * singletons and static pointers, so state must be in place before the map opens, and static flags
 * changed by a test must be put back.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "meta/MapFixture.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "data/PayManager.h"
#include "meta/LevelBtnScriptMin.h"
#include "meta/LevelRewardUI.h"
#include "meta/MapObjChina.h"
#include "meta/MapRewardPanelSon.h"
#include "meta/NoLivesPanel.h"

using maptest::MapFixture;

namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class Map : public MapFixture {};

// ---- Which page shows ------------------------------------------------------------------

TEST_F(Map, ThePageOnShowFollowsTheLevelJustPlayed) {
    // One row for each way of arriving at the map. The flags and the level go into LevelManager,
    // mapId is the stored current map, and page is the expected result, counted from 0.
    struct Case {
        const char* what;
        bool firstInMap, exit, lose;
        int level, mapId, page;
    };
    // Pages hold ten levels, so level n sits on page (n - 1) / 10: a win on 10 leads to 11, and
    // (11 - 1) / 10 is page 1. In the loss row mapId is 0 while page 1 is expected, which proves
    // that the level decides there. The rows that fall back to the current map use mapId 2 or 3,
    // so a default of 0 would be noticed.
    const Case cases[] = {
        {"first visit: the current map", true, false, false, 30, 2, 2},
        {"a win on 7: the page of 8", false, false, false, 7, 0, 0},
        {"a win on 10: the page of 11", false, false, false, 10, 0, 1},
        {"a loss on 11", false, false, true, 11, 0, 1},
        {"left level 10 without a result", false, true, false, 10, 0, 0},
        {"a dare level, on no page: the current map", false, false, true, 10003, 2, 2},
        {"a boss level, on no page: the current map", false, false, false, 80004, 3, 3},
    };
    for (const Case& c : cases) {
        // The managers are singletons that outlive a row, so each row sets all of these fields;
        // otherwise a flag from the row before would leak into the next.
        LevelManager& lm = LevelManager::Instance();
        lm.bFirstInMap = c.firstInMap;
        lm.bExit = c.exit;
        lm.bLoseGame = c.lose;
        lm.iNowSelectLevelIndex = c.level;
        UserManager::Instance().iNowMapID = c.mapId;
        EXPECT_EQ(MapUI::StartPage(), c.page) << c.what;
    }
}

TEST_F(Map, ButtonsAreLockedNextOrPassedWithTheirStarsAndOnlyPagesOnScreenAreActive) {
    Passed(2);
    // Has to follow Passed, which leaves level 1 with 3 stars, so that level 2 alone differs.
    // Level 3 is then the next level: open, but without stars.
    DataManager::SaveUserDate("DB_LevelStar_2", 1);
    OpenMap();
    EXPECT_EQ(Button(1)->istarNb, 3);
    EXPECT_EQ(Button(2)->istarNb, 1);
    EXPECT_FALSE(Locked(3));
    EXPECT_EQ(Button(3)->istarNb, 0) << "the next level has no stars yet";
    EXPECT_TRUE(Locked(4));
    EXPECT_EQ(Button(4)->istarNb, 0);
    // Dots are indexed by the level they start from, less one: dots[1] leads from level 2 to 3,
    // and dots[2] from 3 to 4.
    auto& dots = BtnManager::action->LBtnObjMin;
    EXPECT_TRUE(dots[1][0]->node()->activeSelf()) << "dots lead on from a passed level";
    EXPECT_FALSE(dots[2][0]->node()->activeSelf()) << "none after the next level";

    const auto& pages = MapManagerUI::action->pages;
    // The view can straddle a page border, so two active pages are allowed. With the marker on
    // level 3, the page of level 30 is out of reach of the view, and looking up its button must
    // give null.
    const auto active = std::count_if(pages.begin(), pages.end(), [](const eng::Ref<eng::Node>& p) { return p->activeSelf(); });
    EXPECT_LE(active, 2);
    EXPECT_EQ(Find("Level30"), nullptr) << "pages out of view have no buttons yet";
    EXPECT_EQ(MapUI::action->CNMapNameRemark->text, GameUI::Caption("MapNameRemark1"));
}

// ---- The unlock ----------------------------------------------------------------------

TEST_F(Map, AFirstWinOfSevenWalksTheMarkerToEightThenOpensItsStartPanel) {
    // Timeline from here: the walk starts at 0.2 s with one dot lit, adds a dot at 0.8 s and 1.4
    // s, and ends at 2.0 s with the unlock; the start panel follows at 2.3 s. The waits add up to
    // 0.15, 0.25, 0.85, 1.45, 2.05 and 2.4 s, so each check falls just before or just after one of
    // these moments. Changing one wait shifts all later checks.
    WinFirstTime(7);
    EXPECT_EQ(MapManagerUI::action->PageOnShow(), 0);
    EXPECT_TRUE(Locked(8)) << "drawn locked until the unlock plays";
    // Kept from before the walk, to compare with the marker's position midway.
    const eng::Vec3 from = BtnManager::action->MarkerPoint();
    harness->RunSeconds(0.15f);
    EXPECT_FALSE(DataManager::Instance().bGrilMoveing);
    harness->RunSeconds(0.1f);
    EXPECT_TRUE(DataManager::Instance().bGrilMoveing) << "0.2 s after the map is ready";
    // Counts the lit dots on the stretch from level 7 to 8, which is index 6.
    auto lit = [] {
        int n = 0;
        for (auto& d : BtnManager::action->LBtnObjMin[6]) n += d->bLit;
        return n;
    };
    EXPECT_EQ(lit(), 1);
    harness->RunSeconds(0.6f);
    EXPECT_EQ(lit(), 2) << "the dots light 0.6 s apart";
    harness->RunSeconds(0.6f);
    EXPECT_EQ(lit(), 3);
    EXPECT_NE(BtnManager::action->MarkerPoint().y, from.y) << "the marker is on its way";
    // Still 0 with the third dot lit: the unlock belongs to the marker's arrival, not to the last
    // dot. The count of exactly 1 further down also rules out a second unlock.
    EXPECT_EQ(Count("ui_level_unlocked"), 0);
    harness->RunSeconds(0.6f);  // 1.8 s of walk
    EXPECT_FALSE(DataManager::Instance().bGrilMoveing);
    EXPECT_EQ(Count("ui_level_unlocked"), 1);
    EXPECT_FALSE(Locked(8));
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 8);
    EXPECT_FALSE(LevelManager::Instance().bOpenNewLevel);
    // No panel at the moment of the unlock, so the one found 0.35 s later comes from the delay and
    // not from the unlock itself.
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    harness->RunSeconds(0.35f);
    EXPECT_TRUE(PanelOpen(UIPanelType::Play)) << "0.3 s after the unlock";
    harness->RunSeconds(0.6f);
    EXPECT_EQ(Find("PlayPanel")->FindDeep("Title")->GetComponent<eng::Text>()->text, GameUI::Caption("PlayUILevelTitle", "8"));
}

// Level 10 is the last on page 0 and level 11 the first on page 1, so the marker would have to
// cross a page border. The unlock therefore comes without the walk, and the cloud over the new
// page takes its place.
TEST_F(Map, AFirstWinOfTenOpensTheNextPageUnderItsCloudAndUnlocksElevenWithoutAWalk) {
    WinFirstTime(10);
    ASSERT_TRUE(LevelManager::Instance().bGoNextMap);
    EXPECT_EQ(MapManagerUI::action->PageOnShow(), 1);
    eng::Node* cloud = MapManagerUI::action->pages[1]->Find("Cloud");
    ASSERT_NE(cloud, nullptr);
    // A win within a page needs about 2 s to reach its unlock; here 0.3 s has to be enough.
    harness->RunSeconds(0.3f);
    EXPECT_FALSE(DataManager::Instance().bGrilMoveing) << "no walk onto a new page";
    EXPECT_FALSE(Locked(11));
    EXPECT_EQ(Count("ui_level_unlocked"), 1);
    harness->RunSeconds(2);
    EXPECT_FALSE(cloud->activeSelf()) << "the cloud has parted";
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0) << "no panel opens by itself after a new page";
}

TEST_F(Map, ALossShowsTheLostPageAndARestartReopensItsStartPanel) {
    for (const bool restart : {false, true}) {
        // Level 12 is the next level and lies on page 1. Both rounds are the same loss and differ
        // only in bRstart, so the flag alone accounts for the panel.
        Passed(11);
        OpenMap([restart](LevelManager& lm) {
            // On a first visit the map would show the stored current map and ignore the lost
            // level, so this flag has to be off.
            lm.bFirstInMap = false;
            lm.bLoseGame = true;
            lm.bRstart = restart;
            lm.iNowSelectLevelIndex = 12;
        });
        EXPECT_EQ(MapManagerUI::action->PageOnShow(), 1);
        // The panel is due between 0.25 s and 0.35 s after the map opens; the two checks bracket
        // that moment.
        harness->RunSeconds(0.25f);
        EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
        harness->RunSeconds(0.1f);
        EXPECT_EQ(PanelOpen(UIPanelType::Play), restart) << (restart ? "a restart" : "a loss");
        // The request is used up once it has been served, so opening the map again later does not
        // bring the panel back.
        EXPECT_FALSE(LevelManager::Instance().bRstart);
        harness->RunSeconds(1);
        UI::Instance().ClosePanel(false, false);
        harness->RunSeconds(0.5f);
    }
}

TEST_F(Map, UntilTheFirstLevelsArePassedTheMapOpensFromUnderACloud) {
    for (const bool firstVisit : {true, false}) {
        Passed(0);
        // Read while the map opens, so it is set before OpenMap: 0 lets the cloud show, 1 keeps it
        // away. Progress is the same in both rounds.
        DataManager::iFirstLoginGameLoadCloud = firstVisit ? 0 : 1;
        OpenMap();
        eng::Node* cloud = MapManagerUI::action->firstCloud.get();
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(cloud->activeSelf(), firstVisit);
        // The x position of the first puff tells whether the cloud is moving: unchanged while it
        // holds, different once it parts.
        const float puff = cloud->Child(0)->localPosition().x;
        // Stops 0.1 s short of the hold time; the next wait of 0.3 s ends 0.2 s past it, when the
        // puffs must have moved but the cloud is still showing. One more kCloudSeconds then lies
        // beyond the end of the parting.
        harness->RunSeconds(MapManagerUI::kFirstCloudHold - 0.1f);
        EXPECT_EQ(cloud->Child(0)->localPosition().x, puff) << "it stands a moment first";
        harness->RunSeconds(0.3f);
        if (firstVisit) {
            EXPECT_TRUE(cloud->activeSelf());
            EXPECT_NE(cloud->Child(0)->localPosition().x, puff) << "then parts";
        }
        harness->RunSeconds(MapManagerUI::kCloudSeconds);
        EXPECT_FALSE(cloud->activeSelf()) << (firstVisit ? "parted" : "a player who has passed a level sees none");
        EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    }
}

// ---- Taps --------------------------------------------------------------------------------

// A screen point on the map's own ground, clear of buttons and dots.
eng::Vec2 GroundPoint() {
    // A hit whose parent is the scroll content is a page itself; anything nested deeper, such as a
    // button, is passed over. The grid runs y from 900 down to 340 and x from 80 to 600 in steps
    // of 40. If no point fits, the test is marked as failed and the zero point comes back, so the
    // caller still runs on.
    eng::Node* content = MapManagerUI::action->content.get();
    for (float y = 900; y > 300; y -= 40)
        for (float x = 80; x < 640; x += 40)
            if (eng::Node* hit = eng::EventSystem::RaycastUI({x, y}); hit && hit->parent() == content) return {x, y};
    ADD_FAILURE() << "no bare ground on the page";
    return {};
}

TEST_F(Map, ADoubleTapOnTheGroundRecentresOnTheMarker) {
    struct Case {
        const char* what;
        float gap;          // seconds between the taps
        bool windowOpened;  // a window opened between them
        bool recentres;
    };
    // The third row uses the same short gap as the first, so only the opened window can explain
    // why the view stays put.
    const Case cases[] = {
        {"two quick taps", 0.2f, false, true},
        {"too slow", MapManagerUI::kDoubleTapSeconds + 0.15f, false, false},
        {"a window opened between", 0.2f, true, false},
    };
    Passed(40);  // the marker stands on level 41, three pages up
    for (const Case& c : cases) {
        // Opened again for each row with page 0 as the current map. The view then starts at scroll
        // 0, far from the marker, and a recentring cannot be missed.
        OpenMap([](LevelManager&) { DataManager::SaveUserDate("DB_iNowMapID", 0); });
        MapManagerUI& map = *MapManagerUI::action;
        ASSERT_EQ(map.PageOnShow(), 0);
        const eng::Vec2 at = GroundPoint();
        harness->Tap(at.x, at.y);
        harness->RunSeconds(c.gap);
        // Runs the hook alone, without a real window, which would cover the ground and swallow the
        // second tap.
        if (c.windowOpened) BaseUIAnimation::hooks.ResDoubleClick();
        // Lands 10 units away from the first tap: a double tap need not hit the same point twice.
        harness->Tap(at.x, at.y + 10);
        harness->RunSeconds(1);
        if (c.recentres) {
            EXPECT_NEAR(map.scrollY(), BtnManager::action->MarkerPoint().y, 1) << c.what;
        } else {
            EXPECT_EQ(map.scrollY(), 0) << c.what;
        }
    }
    // Two quick taps on a level button are taps on the button, not on the map.
    OpenMap([](LevelManager&) { DataManager::SaveUserDate("DB_iNowMapID", 0); });
    BtnManager::bClickBtn = false;  // so that the first tap opens nothing over the map
    TapNode(Find("Level3"));
    TapNode(Find("Level3"));
    // bClickBtn is static and would outlast this scene; left at false it would keep later taps on
    // level buttons from opening anything.
    BtnManager::bClickBtn = true;
    harness->RunSeconds(1);
    EXPECT_EQ(MapManagerUI::action->scrollY(), 0);
}

TEST_F(Map, AwayFromTheMarkerItsButtonShowsAndBringsTheViewBack) {
    Passed(40);
    OpenMap([](LevelManager&) { DataManager::SaveUserDate("DB_iNowMapID", 3); });
    MapManagerUI& map = *MapManagerUI::action;
    // Centres on the marker first, so that the button's hidden state is checked from a known
    // position before the view is moved away.
    map.ReSetPos();
    harness->RunSeconds(0.6f);
    eng::Node* locate = map.locateBtn.get();
    EXPECT_FALSE(locate->activeSelf()) << "the marker is in sight";
    MapUI::action->GoMap(0);
    harness->RunSeconds(0.6f);
    // An assertion, since the tap that follows makes sense only on a button that is showing.
    ASSERT_TRUE(locate->activeSelf());
    TapNode(locate);
    harness->RunSeconds(0.6f);
    EXPECT_NEAR(map.scrollY(), BtnManager::action->MarkerPoint().y, 1);
    EXPECT_FALSE(locate->activeSelf());
}

TEST_F(Map, APageChangeHoldsTapsBackUntilItHasScrolled) {
    Passed(10);
    OpenMap();
    // The scroll takes about half a second. The same button is tapped at 0.25 s and again after
    // 0.55 s; only the second tap may open the panel, so the scroll is the only thing that held
    // the first one back.
    MapUI::action->GoMap(1);
    harness->RunSeconds(0.25f);
    TapNode(Find("Level11"));
    harness->RunFrames(2);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0) << "half way there";
    harness->RunSeconds(0.3f);
    TapNode(Find("Level11"));
    harness->RunFrames(2);
    EXPECT_TRUE(PanelOpen(UIPanelType::Play));
}

TEST_F(Map, ATapOpensTheStartPanelOnlyForAReachableLevel) {
    Passed(10);
    OpenMap();
    struct Case {
        int level;
        bool opens;
    };
    // With ten levels passed, 11 is the next one, 12 lies beyond it and 1 is a replay. The refused
    // level comes first, before any panel has been opened in this test.
    for (const Case c : {Case{12, false}, Case{11, true}, Case{1, true}}) {
        TapLevel(c.level);
        harness->RunFrames(2);
        EXPECT_EQ(PanelOpen(UIPanelType::Play), c.opens) << "level " << c.level;
        if (c.opens) {
            EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, c.level);
        }
        // Closes the panel and lets the closing finish, so that it does not cover the button of
        // the next row. For the refused level there is nothing open to close.
        UI::Instance().ClosePanel(false, false);
        harness->RunSeconds(0.6f);
    }
}

TEST_F(Map, APanelLeftOpenInTheSceneBeforeDoesNotHoldTheMapsPanelsBack) {
    Passed(3);
    OpenMap();
    TapLevel(2);
    ASSERT_TRUE(PanelOpen(UIPanelType::Play));
    // The scene changes without ClosePanel, so the panel count has to be reset by the change
    // itself. A count left at 1 would make the map believe a panel is still in the way.
    harness->LoadScene("MapScene");  // as the loading overlay switches, with the panel still open
    harness->Step();
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    TapLevel(4);
    harness->RunFrames(2);
    EXPECT_TRUE(PanelOpen(UIPanelType::Play));
}

TEST_F(Map, ADragMovesTheMapSnapsToAPageAndStopsAtTheEnds) {
    Passed(40);
    OpenMap([](LevelManager&) { DataManager::SaveUserDate("DB_iNowMapID", 0); });
    MapManagerUI& map = *MapManagerUI::action;
    EXPECT_EQ(map.PageOnShow(), 0);
    // Pulled down, the map shows the pages above, then it settles on one.
    harness->Press(360, 1100);
    // Ten moves of 80 take the finger from y = 1100 to 300. Screen y grows upwards, so this is a
    // pull downwards, and scrollY rises.
    for (int i = 1; i <= 10; ++i) harness->Drag(360, 1100 - i * 80);
    harness->Release(360, 300);
    EXPECT_GT(map.scrollY(), 0);
    harness->RunSeconds(2);
    EXPECT_GE(map.PageOnShow(), 1);
    // No remainder after dividing by the page height means the view rests exactly on a page and
    // not between two.
    EXPECT_FLOAT_EQ(std::fmod(map.scrollY(), MapManagerUI::kPageHeight), 0) << "snapped to a page";

    // Past the first page the map goes no further.
    map.GoMap(0, true);
    harness->Press(360, 200);
    for (int i = 1; i <= 10; ++i) harness->Drag(360, 200 + i * 80);
    harness->Release(360, 1000);
    harness->RunSeconds(1);
    EXPECT_EQ(map.scrollY(), 0);

    eng::Input::Wheel(-3);  // turned down at the bottom: nothing below page 1
    harness->RunSeconds(1);
    EXPECT_EQ(map.scrollY(), 0);
    // One notch is an eighth of a page. Two notches make a quarter, too little to leave page 0,
    // while the loop below turns 8 times 4 = 32 notches, which is four pages and ends on page 4.
    eng::Input::Wheel(2);
    harness->RunSeconds(1);
    EXPECT_EQ(map.PageOnShow(), 0) << "two notches are a quarter page: back to the page";
    for (int i = 0; i < 8; ++i) {
        eng::Input::Wheel(4);
        harness->RunFrames(1);
    }
    harness->RunSeconds(1);
    EXPECT_EQ(map.PageOnShow(), 4);
    // Pages count from 0 and there are 26 of them, so 25 is the last; ten more notches would go
    // past it and must stop at MaxScroll.
    map.GoMap(25, true);
    eng::Input::Wheel(10);
    harness->RunSeconds(1);
    EXPECT_EQ(map.scrollY(), MapManagerUI::MaxScroll());
}

// ---- Star chests ----------------------------------------------------------------------

TEST_F(Map, TheChestBarCountsThePageStars) {
    struct Case {
        int stars;
        const char* picture;
    };
    // The picture follows the share of stars and not the chests reached: 18 of 30 already gives
    // picture 2, although the second chest on map 1 wants 20 stars.
    for (const Case c : {Case{0, "0"}, Case{14, "1"}, Case{18, "2"}, Case{30, "3"}}) {
        EXPECT_EQ(MapUI::ChestPicture(c.stars, 30), std::string("Img/levelmap/level_starcatcher_") + c.picture) << c.stars;
    }
    Passed(10, 1);
    // Ten levels with one star each make 10; raising four of them to two stars adds 4, hence the
    // 14/30 below.
    for (int n = 1; n <= 4; ++n) DataManager::SaveUserDate("DB_LevelStar_" + std::to_string(n), 2);
    OpenMap([](LevelManager&) { DataManager::SaveUserDate("DB_iNowMapID", 0); });
    EXPECT_EQ(MapUI::action->StarText->text, "14/30");
    EXPECT_EQ(MapUI::action->StarRemark->text, "Levels 1 - 10");
    EXPECT_TRUE(MapUI::action->RenwuHongDian->activeSelf()) << "the first chest wants 10 stars";
}

TEST_F(Map, AChestOpensOnceWhenThePageHasItsStarsAndNotBefore) {
    Passed(10, 1);  // 10 of 30 stars: the first chest wants 10, the second 20
    DataManager::SaveUserDate("DB_GOLD", 100);
    OpenMap([](LevelManager&) { DataManager::SaveUserDate("DB_iNowMapID", 0); });
    ASSERT_TRUE(MapUI::action->RenwuHongDian->activeSelf());
    // Chests name their map counting from 1, whereas DB_iNowMapID counts from 0, so 1 here and 0
    // above mean the same map. It is set before the panel opens, so that the panel fills in for
    // this map.
    DataManager::Instance().iSelectMapRewardID = 1;
    UI::Instance().OpenPanel(UIPanelType::MapRewardUI);
    harness->RunSeconds(0.6f);
    auto* first = Find("Chest1")->GetComponent<MapRewardPanelSon>();
    auto* second = Find("Chest2")->GetComponent<MapRewardPanelSon>();
    EXPECT_EQ(first->StarText->text, "10/10");
    EXPECT_EQ(second->StarText->text, "10/20");
    EXPECT_TRUE(first->bArmed);
    EXPECT_FALSE(second->bArmed) << "greyed below its stars";
    EXPECT_FALSE(second->Btn->GetComponent<eng::Button>()->interactable);

    const eng::Vec3 at = first->Btn->position();
    // The claim is tried three times: a direct call while the finger is down, the release that
    // completes the tap, and a direct call after the chest has opened. Only one may pay, so gold
    // goes from 100 to 150 and not to 200 or 250. The tap on the second chest, which is short of
    // its 20 stars, must add nothing either.
    harness->Press(at.x, at.y);
    first->ClickReward();  // a second tap before the finger lifts
    harness->Release(at.x, at.y);
    harness->RunSeconds(0.2f);
    first->ClickReward();  // and one after: the chest is open already
    TapNode(second->Btn.get());
    EXPECT_EQ(Stored("DB_GOLD"), 150) << "the first chest of map 1: 50 gold, once";
    EXPECT_EQ(Stored("DB_MapReward1_1"), 1);
    EXPECT_EQ(Stored("DB_MapReward1_2"), 0);
    EXPECT_EQ(Stored("DB_First_Reward"), 1);
    EXPECT_TRUE(first->Claimed->activeSelf());
    EXPECT_FALSE(first->Btn->activeSelf());
    EXPECT_FALSE(MapUI::action->RenwuHongDian->activeSelf()) << "nothing more to claim on the page";
}

TEST_F(Map, ALevelPrizeWaitsForTheLevelBeforeAndIsTakenOnce) {
    // Level 10, before the prize on 11, is passed, while level 25, before the prize on 26, is not.
    // One prize can thus be claimed and the other only answers with its tip, which hides again
    // within 2 s.
    Passed(11);
    DataManager::SaveUserDate("DB_LevelScore_10", 5000);
    DataManager::SaveUserDate("DB_GOLD", 0);
    OpenMap();
    MapUI::action->GoMap(2);
    harness->RunSeconds(0.6f);
    TapNode(Find("RewardObj_26"));
    EXPECT_TRUE(Button(26)->TipObj->activeSelf()) << "level 25 is not passed yet";
    harness->RunSeconds(2);
    EXPECT_FALSE(Button(26)->TipObj->activeSelf());

    MapUI::action->GoMap(1);
    harness->RunSeconds(0.6f);
    TapNode(Find("RewardObj_11"));
    // Waits up to a second for the prize panel to exist; an assertion, because the lines below go
    // through its static pointer.
    ASSERT_TRUE(harness->RunUntil([] { return static_cast<bool>(LevelRewardUI::action); }, 1));
    harness->RunSeconds(0.5f);
    EXPECT_EQ(LevelRewardUI::action->CountText->text, "x100");
    TapNode(LevelRewardUI::action->ClaimBtn.get());
    harness->RunSeconds(1.5f);
    EXPECT_EQ(Stored("DB_GOLD"), 100);
    EXPECT_EQ(Stored("DB_LevelReward_11"), 1);
    EXPECT_FALSE(Button(11)->LevelRewardObj->activeSelf()) << "a prize taken leaves the button";
}

TEST_F(Map, TheGoldNumberCountsTowardsTheStoredValue) {
    DataManager::SaveUserDate("DB_GOLD", 100);
    OpenMap();
    // Changed only after the map has opened with 100, so the display has a distance to count: 101,
    // 102, 103.
    DataManager::SaveUserDate("DB_GOLD", 103);
    MapUI::action->LoadGold(true);
    std::vector<std::string> shown;
    for (int i = 0; i < 8; ++i) {
        harness->RunSeconds(0.1f);
        // Samples every 0.1 s and keeps a text only when it differs from the last one, so the
        // result is the sequence of values and does not depend on how long each stays.
        if (shown.empty() || shown.back() != MapUI::action->GoldText->text) shown.push_back(MapUI::action->GoldText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"101", "102", "103"}));
}

TEST_F(Map, TheMapListShowsEveryMapAndPagesToOne) {
    Passed(30);
    OpenMap();
    UI::Instance().OpenPanel(UIPanelType::maplistPanel);
    harness->RunSeconds(0.6f);
    std::vector<MapObjChina*> entries;
    Find("maplistPanel")->GetComponentsInChildren(entries);
    // Has to hold before the entries are indexed. They are in map order from 0: entries[1] is map
    // 2 with ten levels at three stars, hence 30/30, and entries[5] is map 6, beyond level 31, the
    // next one.
    ASSERT_EQ(entries.size(), 26u);
    EXPECT_EQ(entries[1]->StarText->text, "30/30");
    EXPECT_TRUE(entries[0]->RedDot->activeSelf()) << "map 1's chests wait";
    EXPECT_TRUE(entries[5]->Locked->activeSelf()) << "a map not reached yet";
    TapNode(entries[1]->node());
    harness->RunSeconds(1.2f);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    EXPECT_EQ(MapManagerUI::action->PageOnShow(), 1);
    EXPECT_EQ(MapUI::action->iMapIndex, 1);
}

TEST_F(Map, TheBackKeyClosesTheTopPanelFirst) {
    Passed(3);
    OpenMap();
    TapLevel(2);
    harness->RunSeconds(0.6f);
    ASSERT_TRUE(PanelOpen(UIPanelType::Play));
    // Back is pressed with the start panel on top: it has to close that panel only, neither
    // leaving the map nor starting the level.
    harness->Back();
    harness->RunSeconds(0.6f);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    EXPECT_EQ(ActiveScene(), "MapScene") << "a closed start panel starts nothing";
}

TEST_F(Map, TheRateUsRewardIsGivenOnce) {
    // 1 means the reward is due and 2 that it has been given. The first visit pays 30 lives on top
    // of 5; if the second visit paid again, the count would be 65 instead of 35.
    DataManager::SaveUserDate("DB_bHaoping", 1);
    DataManager::SaveUserDate("DB_LoveCount", 5);
    OpenMap();
    harness->LoadScene("MapScene");  // and a second visit
    harness->RunFrames(2);
    EXPECT_EQ(Stored("DB_bHaoping"), 2);
    EXPECT_EQ(Stored("DB_LoveCount"), 35);
    EXPECT_EQ(Stored("DB_GB"), 2500);
    EXPECT_EQ(PayManager::Instance().GetSkillCount(5), 2);
}

// ---- Lives on the map -------------------------------------------------------------------

TEST_F(Map, TheLivesDisplayCountsDownAndShowsAnUnlimitedPeriod) {
    DataManager::SaveUserDate("DB_LoveCount", 3);
    // A life takes 1800 s to return and five are full. With 3 held and 3000 s until full, the last
    // life needs 1800 s of that, so the next is due in 1200 s, shown as 20:00. Moving the clock by
    // 1201 s leaves 1799 s, and the fourth life is back.
    DataManager::SaveUserDate("DB_FullLoveTime", static_cast<int>(now) + 3000);
    OpenMap();
    harness->RunFrames(2);
    MapUI& ui = *MapUI::action;
    EXPECT_EQ(ui.LoveText->text, "3");
    EXPECT_EQ(ui.TimeCalcText->text, "20:00");
    now += 1201;
    harness->RunSeconds(1.1f);
    EXPECT_EQ(ui.LoveText->text, "4") << "a life came back";
    // 25 hours on purpose: the hours must run past 24 and not wrap into days.
    UserManager::Instance().AddLoveInfinite(25);
    harness->RunSeconds(1.1f);
    EXPECT_TRUE(ui.LoveInfiniteTimeObj->activeSelf());
    EXPECT_FALSE(ui.LoveTimeObj->activeSelf());
    EXPECT_EQ(ui.InfiniteTimeText->text, "25:00:00");
}

// Shares the path from the map to a pressed Play button at 0 lives, with or without an unlimited
// period, so that the two outcomes can be compared.
class NoLives : public MapFixture {
protected:
    // Level 4's start panel, Play pressed, with no life held.
    void PressPlay(bool unlimited) {
        Passed(3);
        DataManager::SaveUserDate("DB_LoveCount", 0);
        // 9000 s is five lives of 1800 s each, which matches 0 lives held; the first one is due in
        // 1800 s, the 30:00 that the timer shows.
        DataManager::SaveUserDate("DB_FullLoveTime", static_cast<int>(now) + 9000);
        if (unlimited) UserManager::Instance().AddLoveInfinite(1);
        OpenMap();
        TapLevel(4);
        PlayFromStartScreen();
        harness->RunSeconds(0.3f);
    }
};

TEST_F(NoLives, TheStartPanelLeadsToTheTimerUntilALifeComesBack) {
    PressPlay(false);
    EXPECT_FALSE(PanelOpen(UIPanelType::Play));
    ASSERT_NE(NoLivesPanel::panel.get(), nullptr);
    // Long enough for a level start to have shown itself. The timer still reads 30:00 afterwards
    // because running the scene does not move `now`.
    harness->RunSeconds(2);
    EXPECT_EQ(ActiveScene(), "MapScene") << "no level at 0 lives";
    EXPECT_EQ(NoLivesPanel::panel->TimeText->text, "30:00");
    EXPECT_FALSE(NoLivesPanel::panel->PlayBtn->activeSelf());
    // Exactly one interval: 7200 s remain until full, four lives are missing, and one is held.
    now += 1800;  // a life comes back: the panel leads on
    harness->RunSeconds(1.1f);
    EXPECT_EQ(NoLivesPanel::panel->LoveText->text, "1");
    ASSERT_TRUE(NoLivesPanel::panel->PlayBtn->activeSelf());
    TapNode(NoLivesPanel::panel->PlayBtn.get());
    harness->RunFrames(2);
    EXPECT_TRUE(PanelOpen(UIPanelType::Play));
}

TEST_F(NoLives, AnUnlimitedPeriodStartsTheLevelAndKeepsTheCount) {
    PressPlay(true);
    // The start runs as usual, with the flight shown, although no life is taken: both the display
    // and the stored count stay at 0.
    EXPECT_TRUE(DataManager::Instance().StarGameFlage) << "the life is in flight";
    EXPECT_EQ(MapUI::action->LoveText->text, "0") << "unlimited: the count stays";
    ASSERT_TRUE(RunUntilScene("GameScene", 5));
    EXPECT_FALSE(DataManager::Instance().StarGameFlage);
    EXPECT_EQ(Stored("DB_LoveCount"), 0);
}

TEST_F(Map, TheLivesOfferShowsOnlyAtNoLivesFromTwentyLevelsAndThenRests) {
    const int hour = 3600;
    struct Case {
        const char* what;
        // shownAgo and unlimited are in seconds. A shownAgo of 0 stands for an offer that was
        // never shown, not for one shown just now.
        int lives, passed, shownAgo, unlimited;
        bool afterUnlock;
        int expectMin, expectMax;  // shows out of 400 draws
    };
    // The offer is drawn at about even chance, so some 200 of 400 draws show it. The standard
    // deviation is 10, which puts the bounds of 150 and 250 five deviations out, and a failure by
    // bad luck is very unlikely. The other rows each break one condition and must give exactly 0.
    const Case cases[] = {
        {"a tap at 0 lives", 0, 25, 80 * hour, 0, false, 150, 250},
        {"right after an unlock", 0, 25, 80 * hour, 0, true, 0, 0},
        {"never shown before", 0, 25, 0, 0, false, 150, 250},
        {"4 lives", 4, 25, 80 * hour, 0, false, 0, 0},
        {"19 levels passed", 0, 19, 80 * hour, 0, false, 0, 0},
        {"shown 71 hours ago", 0, 25, 71 * hour, 0, false, 0, 0},
        {"unlimited lives", 0, 25, 80 * hour, hour, false, 0, 0},
    };
    for (const Case& c : cases) {
        int shows = 0;
        for (int i = 0; i < 400; ++i) {
            // Stored anew for each draw, since a shown offer writes its own time; without this the
            // first show would silence all the draws after it.
            DataManager::SaveUserDate("DB_LoveCount", c.lives);
            DataManager::SaveUserDate("DB_iNowPassLevelID", c.passed);
            DataManager::SaveUserDate("DB_SetShowLoveTime2", c.shownAgo ? static_cast<int>(now) - c.shownAgo : 0);
            DataManager::SaveUserDate("DB_LoveInfinite", c.unlimited ? static_cast<int>(now) + c.unlimited : 0);
            if (BaseUIAnimation::BuyLiveSale(c.afterUnlock)) {
                ++shows;
                EXPECT_EQ(Stored("DB_SetShowLoveTime2"), static_cast<int>(now)) << "its rest starts now";
                // Asked again at once, with the conditions otherwise unchanged: this must fail
                // whatever the draw, because the rest has just begun.
                EXPECT_FALSE(BaseUIAnimation::BuyLiveSale(false)) << "and it rests";
            }
        }
        EXPECT_GE(shows, c.expectMin) << c.what;
        EXPECT_LE(shows, c.expectMax) << c.what;
    }
}

}  // namespace
