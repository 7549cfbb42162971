/*
 * Checks how points reach the player: the star bar, the floating numbers, the running score text,
 * the feedback texts, the combo display and the end-of-level bonus. Tests start a small level with
 * Play, call the HUD directly and then step simulated time until an animation has reached the
 * state of interest. Some of the arithmetic, the bar's fill and the layout of digits, is also
 * tested without a level, through static functions of GameUI. Two running totals matter
 * throughout: iSkillCountText grows as numbers are shown, and the level's iNowScore is what the
 * result screens use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/flow/TurnFixture.h"
#include "data/Util.h"

using eng::Node;
using eng::Vec3;

namespace {

class Scoring : public TurnFixture {
protected:
    void TearDown() override {
        // The boss test installs a clock tied to engine time. It is removed here, before the base
        // fixture is torn down, so that later tests do not inherit it.
        Util::SetClock({});
        TurnFixture::TearDown();
    }

    // The floating numbers now over the board.
    std::vector<Node*> ScoreGroups() {
        std::vector<Node*> out;
        Node* view = eng::Camera::main->node()->Find("View");
        // Groups are returned in child order, so the last entry is the newest one. Tests use
        // back() to get the number they have just shown.
        for (int i = 0; i < view->ChildCount(); ++i)
            if (view->Child(i)->name == "ScoreObj") out.push_back(view->Child(i));
        return out;
    }
};

// ---------------------------------------------------------------- bar and stars

TEST_F(Scoring, TheBarReachesEachStarMarkAtItsThresholdAndTheStarCountsPastIt) {
    Play(LevelWith(Item("A", 0, 0), 1, 20, 100, 200, 300));
    struct Step {
        int add;
        float fill;
        int hudStars;    // flown into the bar
        int levelStars;  // what the result screens keep
    };
    const std::vector<Step> steps = {
        {50, 0.24f, 0, 0},   {50, 0.48f, 1, 0},  {1, 0.4832f, 1, 1}, {99, 0.8f, 2, 1},
        {1, 0.802f, 2, 2},   {99, 1.0f, 3, 3},   {500, 1.0f, 3, 3},
    };
    int score = 0;
    // The star marks sit at fills 0.48, 0.8 and 1, and the bar is linear between them: 101 points
    // give 0.48 + 1/100 * 0.32 = 0.4832. The HUD counts a star when its threshold is reached. The
    // level counts the first two only once they are passed, so at 100 it still has none, but it
    // has the third at exactly 300.
    for (const Step& s : steps) {
        score += s.add;
        SCOPED_TRACE(score);
        Hud().AddScore(s.add);
        EXPECT_NEAR(Hud().scoreBar->fillAmount, s.fill, 1e-6);
        EXPECT_EQ(Hud().iNowStar, s.hudStars);
        EXPECT_EQ(Level().iNowStar, s.levelStars);
        EXPECT_EQ(Level().iNowScore, score);
    }
    harness_->RunSeconds(2);
    // The marks become active only after their flight into the bar, which is why two seconds are
    // run first.
    for (const auto& mark : Hud().starMarks) EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(Played("ui_star"), 3);
}

TEST_F(Scoring, ThresholdsThatAreZeroOrDoNotRiseKeepTheBarSane) {
    struct Exact {
        float s, t1, t2, t3, fill;
        int stars;
    };
    // A threshold below the one before it acts as if raised to it. Against 100/50/300, a score of
    // 150 has passed the first two, and the bar shows 0.8 + 50/200 * 0.2 = 0.85. Against 0/50/50,
    // a score of 40 gives 0.48 + 40/50 * 0.32 = 0.736. Equal thresholds must not cause a division
    // by zero.
    for (const Exact& e : {Exact{150, 300, 200, 100, 0.24f, 0}, Exact{300, 300, 200, 100, 0.48f, 0},
                           Exact{301, 300, 200, 100, 1, 3}, Exact{0, 0, 0, 0, 0.48f, 0}, Exact{1, 0, 0, 0, 1, 3},
                           Exact{150, 100, 50, 300, 0.85f, 2}, Exact{40, 0, 50, 50, 0.736f, 1}}) {
        SCOPED_TRACE(std::to_string(e.s) + " against " + std::to_string(e.t1) + "/" + std::to_string(e.t2) + "/" +
                     std::to_string(e.t3));
        const GameUI::BarState bar = GameUI::StarBar(e.s, e.t1, e.t2, e.t3);
        EXPECT_NEAR(bar.fill, e.fill, 1e-5);
        EXPECT_EQ(bar.stars, e.stars);
    }
    // Whatever the thresholds, the bar is a number from 0 to 1 that never runs backwards.
    const float sets[][3] = {{0, 0, 0}, {100, 100, 100}, {300, 200, 100}, {0, 50, 50}, {-10, 0, 20}, {100, 50, 300}, {10, 20, 30}};
    for (const auto& t : sets) {
        GameUI::BarState last{};
        // The sweep runs to 600, past the highest threshold in the sets, so all three stars are
        // due at the end. Comparing with the previous step catches a bar or star count that falls
        // back.
        for (float s = 0; s <= 600; s += 5) {
            const GameUI::BarState bar = GameUI::StarBar(s, t[0], t[1], t[2]);
            ASSERT_TRUE(std::isfinite(bar.fill));
            ASSERT_GE(bar.fill, 0);
            ASSERT_LE(bar.fill, 1);
            ASSERT_GE(bar.fill, last.fill) << s;
            ASSERT_GE(bar.stars, last.stars) << s;
            last = bar;
        }
        EXPECT_EQ(last.stars, 3);
    }
}

// ---------------------------------------------------------------- floating numbers

TEST_F(Scoring, FloatingDigitsStandAtTheirOffsets) {
    struct Case {
        int score;
        std::vector<float> offsets;
        float scale;
    };
    // Offsets depend on the number of digits, since the digits are not evenly spaced. 600 is a
    // case of its own, with closer offsets and a scale of 0.6, while 123 has the usual three-digit
    // layout.
    for (const Case& c : {Case{7, {0}, 1}, Case{42, {-0.079f, 0.15f}, 1}, Case{123, {-0.266f, 0, 0.244f}, 1},
                          Case{600, {-0.136f, 0, 0.114f}, 0.6f}, Case{1234, {-0.428f, -0.145f, 0.15f, 0.452f}, 1}}) {
        SCOPED_TRACE(c.score);
        const GameUI::DigitLayout layout = GameUI::ScoreDigits(c.score);
        EXPECT_EQ(layout.offsets, c.offsets);
        EXPECT_EQ(layout.scale, c.scale);
    }

    Play(LevelWith(Item("A", 3, 4)));
    Node* bubble = Spawner().BubbleArray[3][4].get();
    struct Shown {
        int score;
        std::string digits;
        float scale;
    };
    int total = 0;
    for (const Shown& s : {Shown{1234, "1234", 1}, Shown{600, "600", 0.6f}, Shown{12345, "9999", 1}}) {
        SCOPED_TRACE(s.score);
        Hud().ShowScore(s.score, bubble, false, true, 0.1f, false);
        // The cap of 9999 applies to each shown number and not to the total: after 1234, 600 and
        // 12345 the total is 1234 + 600 + 9999 = 11833.
        total += std::min(s.score, 9999);
        EXPECT_EQ(Hud().iSkillCountText, total);
        Node* group = ScoreGroups().back();
        const Vec3 at = group->position();
        EXPECT_NEAR(at.x, bubble->position().x, 1e-4);
        EXPECT_NEAR(at.y, bubble->position().y, 1e-4);
        EXPECT_NEAR(at.z, -11, 1e-4);
        const GameUI::DigitLayout layout = GameUI::ScoreDigits(std::min(s.score, 9999));
        ASSERT_EQ(group->ChildCount(), static_cast<int>(s.digits.size()));
        for (int i = 0; i < group->ChildCount(); ++i) {
            Node* digit = group->Child(i);
            EXPECT_EQ(digit->GetComponent<eng::SpriteRenderer>()->sprite,
                      eng::Resources::LoadSprite(std::string("Img/combo/game_score_") + s.digits[static_cast<std::size_t>(i)]));
            EXPECT_FLOAT_EQ(digit->localPosition().x, layout.offsets[static_cast<std::size_t>(i)]);
            EXPECT_FLOAT_EQ(digit->localScale().x, s.scale);
        }
    }
    // They pop in, rise by 0.5 and fade, and are gone after three seconds.
    Node* last = ScoreGroups().back();
    // The start height is read before any frame runs, so the rise of 0.5 is measured from the
    // bubble itself.
    const float startY = last->localPosition().y;
    harness_->RunSeconds(1.3f);
    EXPECT_NEAR(last->localPosition().y, startY + 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(last->localScale().x, 1);
    harness_->RunSeconds(2);
    EXPECT_TRUE(ScoreGroups().empty());
}

TEST_F(Scoring, TheScoreTextCountsUpWithThousandsSeparators) {
    Play(LevelWith(Item("A", 0, 0)));
    EXPECT_EQ(Hud().scoreText->text, "0");
    Hud().AddScore(1234);
    // The text is looked at in the middle of its count, when the pulse is large, and again after
    // 0.3 seconds in all, when the count has arrived.
    harness_->RunSeconds(0.1f);
    EXPECT_GT(Hud().scoreText->node()->localScale().x, 1.2f) << "the text pulses";
    harness_->RunSeconds(0.2f);
    EXPECT_EQ(Hud().scoreText->text, "1,234");
    Hud().AddScore(1000000);
    harness_->RunSeconds(0.3f);
    EXPECT_EQ(Hud().scoreText->text, "1,001,234");
    EXPECT_EQ(Hud().last_Score, 1001234);
    EXPECT_EQ(Level().iNowScore, 1001234);
    EXPECT_FLOAT_EQ(Hud().scoreText->node()->localScale().x, 1);
}

TEST_F(Scoring, FeedbackTextsAreCaptionedAndAddTheirPoints) {
    Play(LevelWith(Item("A", 0, 0)));
    // A text with points shows them after its caption and adds them to the score. With 0 points
    // only the caption appears.
    Hud().ShowGameText(7, {176, -80, 0}, 210);
    Hud().ShowGameText(2, {0, 0, 0}, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Great! +210", "Combo!"}));
    EXPECT_EQ(Hud().textLayer->Child(0)->localPosition(), (Vec3{176, -80, 0}));
    EXPECT_EQ(Hud().iSkillCountText, 210);
    harness_->RunSeconds(1.6f);
    EXPECT_TRUE(Texts().empty());
}

// ---------------------------------------------------------------- combos

TEST_F(Scoring, AComboFromFiveShowsItselfOnceAndAShotWithoutOneEndsIt) {
    Play(LevelWith(Item("A", 0, 0)));
    // Index 1 is the units digit and index 0 the tens digit, which stays hidden below 10.
    auto units = [&] { return Hud().comboDigits[1]->sprite; };
    auto digit = [](int d) { return eng::Resources::LoadSprite("Img/combo/game_num_combo_" + std::to_string(d)); };

    Hud().BubbleCombo(4);
    EXPECT_FALSE(Hud().comboEffect);
    EXPECT_FALSE(Hud().comboView->activeSelf());
    Hud().BubbleCombo(5);
    EXPECT_EQ(Played("combo3"), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Combo!"}));
    EXPECT_EQ(Hud().iSkillCountText, 0) << "the combo text brings no points";
    EXPECT_TRUE(Hud().comboEffect);
    EXPECT_TRUE(Hud().comboView->activeSelf());
    EXPECT_EQ(music.back(), "combo");
    EXPECT_EQ(units(), digit(5));
    EXPECT_FALSE(Hud().comboDigits[0]->node()->activeSelf()) << "one digit below 10";
    harness_->RunSeconds(0.15f);
    EXPECT_NEAR(Hud().background->color.r, 142 / 255.f, 1e-3);

    // While a combo is running, a higher count only changes the digits. The sound and the "Combo!"
    // text belong to its start and must not repeat.
    Hud().BubbleCombo(6);
    EXPECT_EQ(Played("combo3"), 1);
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_EQ(units(), digit(6));
    Hud().BubbleCombo(12);
    EXPECT_TRUE(Hud().comboDigits[0]->node()->activeSelf());
    EXPECT_EQ(Hud().comboDigits[0]->sprite, digit(1));
    EXPECT_EQ(units(), digit(2));
    EXPECT_EQ(Hud().iLastCombo, 12);
    harness_->RunSeconds(1.6f);
    EXPECT_FALSE(Hud().comboView->activeSelf()) << "the view slides away after a second";

    Hud().BubbleCombo(7);
    // A count of 0 ends the combo: the music goes back, the background brightens and the shots
    // without a combo start counting. A later combo of 3 is too short to be shown but still sets
    // that count back to 0.
    Hud().BubbleCombo(0);
    EXPECT_FALSE(Hud().comboEffect);
    EXPECT_EQ(music.back(), "play");
    EXPECT_EQ(Hud().iNoComboCount, 1);
    harness_->RunSeconds(0.1f);
    EXPECT_EQ(Hud().background->color, eng::Color::White());
    Hud().BubbleCombo(0);
    EXPECT_EQ(Hud().iNoComboCount, 2);
    Hud().BubbleCombo(3);
    EXPECT_EQ(Hud().iNoComboCount, 0);
}

// ---------------------------------------------------------------- bonus and boss

TEST_F(Scoring, BonusBubblesScoreAThousandMoreEachUpTo9999) {
    Play(LevelWith(Item("A", 0, 0)));
    std::vector<int> scored;
    for (int i = 0; i < 12; ++i) {
        Node* ball = Spawner().createReadyBall({0, -4, 0});
        ball->GetComponent<BubbleObj>()->InitData({"A", -1, -1, 1, 0}, true, false);
        // The reference is taken before the launch because the ball is destroyed along the way. It
        // then tests as empty, which is how the wait below knows that the ball is gone without
        // touching a dead pointer.
        const eng::Ref<Node> ref(ball);
        const int before = Hud().iSkillCountText;
        Spawner().LaunchOverBubble(ball, 0);
        ASSERT_TRUE(harness_->RunUntil([&] { return !ref; }, 1)) << "bonus bubble " << i << " did not leave";
        // Taking the difference isolates the points of this one ball. The tenth would bring 10000
        // and is held at 9999, as are the ones after it.
        scored.push_back(Hud().iSkillCountText - before);
    }
    EXPECT_EQ(scored, (std::vector<int>{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 9999, 9999, 9999}));
}

TEST_F(Scoring, BossLevelScoresShowOnTheBossAtMostOncePer300Milliseconds) {
    // Ties the clock that spaces the boss scores to simulated time. With the real clock, the 300
    // milliseconds would depend on how fast the test machine runs the frames.
    Util::SetClock([] { return 1700000000.0 + eng::Time::time; });
    Play(LevelWith(Items({Item("HBoss", 0, 5), Item("A", 1, 5)})));
    // Set after Play, because loading an ordinary level clears this flag.
    Level().bBossHuang = true;
    Node* hit = Spawner().BubbleArray[1][5].get();
    Node* boss = Spawner().BubbleArray[0][5].get();
    const double start = eng::Time::time;
    Hud().ShowScore(5, hit, false, true, 0.1f, false);
    Hud().ShowScore(5, hit, false, true, 0.1f, false);
    EXPECT_EQ(Hud().iSkillCountText, 0) << "nothing shows at once";

    std::vector<double> shownAt;
    harness_->RunUntil(
        [&] {
            // Each score is worth 5, so the total exceeds 5 times the number already noted exactly
            // when another one has appeared: above 0 for the first, above 5 for the second.
            if (Hud().iSkillCountText > 5 * static_cast<int>(shownAt.size())) shownAt.push_back(eng::Time::time - start);
            return shownAt.size() == 2;
        },
        2);
    ASSERT_EQ(shownAt.size(), 2u);
    // The first waits out the slot its own first look opened; the second the next one.
    EXPECT_GE(shownAt[0], 0.4 - 0.02);
    EXPECT_LE(shownAt[0], 0.75);
    EXPECT_GE(shownAt[1] - shownAt[0], 0.299);
    // Shown on the boss, moved aside since it had to wait.
    const Vec3 at = ScoreGroups().back()->position();
    const float dx = std::abs(at.x - boss->position().x);
    // The shift is random but diagonal: 0.2 to 0.49 sideways and the same distance up or down. The
    // small tolerances absorb float rounding.
    EXPECT_GE(dx, 0.2f - 1e-4);
    EXPECT_LE(dx, 0.49f + 1e-4);
    EXPECT_NEAR(std::abs(at.y - boss->position().y), dx, 1e-4);
}

TEST_F(Scoring, ADareLevelStartsFromTheScoreTheRunHasMade) {
    // The run's score and position must be in place before Play, since the HUD takes its starting
    // total from them. Level 10006 matches entry 1 of the run's list, which is 6.
    DataManager::Instance().iDareScore = 5000;
    Level().dareIndex = 1;
    Level().dareLevels = {5, 6, 7, 8};
    Play(LevelWith(Item("A", 0, 0)), 10006);
    EXPECT_EQ(Hud().iSkillCountText, 5000);
    EXPECT_EQ(Level().iNowScore, 5000);
    EXPECT_EQ(Hud().scoreText->text, "5,000");
    EXPECT_FALSE(Hud().scoreBarBg->activeSelf()) << "a dare level shows no bar background";
}

}  // namespace
