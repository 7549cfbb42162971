/*
 * Checks the effects player and the music player against a silent backend that lists the clips it
 * was asked to start. A test creates a player on its own node, runs a frame or two so that it
 * starts up, then makes requests and reads the list, the mute flag or the number of clips playing.
 * Saved switches have to be written before the player is created, because it reads them as it
 * starts. The effects half covers clips, gaps and muting; the music half covers which track change
 * is let through and what silences it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/MusicController.h"
#include "app/SoundController.h"
#include "data/DataManager.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "level/flow/LevelManager.h"
#include "platform/headless/GameHarness.h"

namespace {

using eng::Node;

// Assigning a default-built one over the singleton resets DataManager's fields while the instance
// itself stays the same.
struct FreshDataManager : DataManager {};

// The two players on a node of their own, over a backend that remembers what it
// was asked to play. Frames are 50 ms, so request times fall on whole frames.
class SoundFixture : public ::testing::Test {
protected:
    // The switches and the selected level are shared statics, so they are set here and do not
    // carry over from an earlier test.
    void SetUp() override {
        harness = std::make_unique<plat::GameHarness>(1, 0.05f);
        DataManager::Instance() = FreshDataManager();
        eng::Resources::Clear();
        auto b = std::make_unique<eng::SilentAudioBackend>();
        // The raw pointer is taken before ownership moves to eng::Audio. It stays valid until
        // TearDown replaces the backend.
        backend = b.get();
        eng::Audio::SetBackend(std::move(b));
        SoundController::SoundSwitch = true;
        MusicController::MusicSwitch = true;
        LevelManager::Instance().iNowSelectLevelIndex = 1;
    }
    void TearDown() override {
        // The harness goes first, so the players are torn down while the backend is still
        // installed.
        harness.reset();
        eng::Audio::SetBackend(nullptr);
        LevelManager::Instance().iNowSelectLevelIndex = 1;
    }

    // The effects player once its clips have arrived.
    SoundController& Effects() {
        // Two frames are needed: after one the player exists but has no clips yet, and requests
        // stay silent.
        auto* s = Node::Create("SoundController")->AddComponent<SoundController>();
        harness->RunFrames(2);
        return *s;
    }
    MusicController& Music() {
        auto* m = Node::Create("MusicController")->AddComponent<MusicController>();
        // The tracks are put in by hand before the first frame, because the player starts the map
        // track during it. Slot i must hold path i, as the tests identify tracks by that index.
        for (std::size_t i = 0; i < m->MusicClips.size(); ++i) m->MusicClips[i] = eng::Resources::LoadClip(MusicController::kTrackPaths[i]);
        harness->RunFrames(1);
        return *m;
    }
    // Takes the clip's resource path, such as "Audio/b_shoot", and not the key used to request it.
    int Played(const std::string& clip) const { return static_cast<int>(std::count(backend->played().begin(), backend->played().end(), clip)); }

    std::unique_ptr<plat::GameHarness> harness;
    eng::SilentAudioBackend* backend = nullptr;
};

// ---- effects

TEST_F(SoundFixture, EveryKeyTheGamePlaysHasARowAndAClip) {
    SoundController& s = Effects();
    std::vector<std::string> keys{
        "ButtonClick", "FireworkBurst", "FireworksShoot", "b_air", "b_bingshuang", "b_boom", "b_bounce_bucket_hit", "b_change",
        "b_color_ball", "b_enter_buchet", "b_enter_buchet_1", "b_fire", "b_guadian", "b_hit_no_match", "b_ice", "b_lightning",
        "b_lock_destroy", "b_remain_10_bubbles", "b_shoot", "b_spider_web_attach", "b_spider_web_destroy", "b_spikey", "b_stone",
        "b_wood", "combo1", "combo2", "combo3", "flower_growing", "item_boom", "item_use", "magic_ball", "sfx_bubbles_deadlline",
        "sfx_laser", "sfx_snails_hit", "sfx_snails_scared", "sfx_snails_shield", "skill_super_1", "skill_super_2", "skill_super_3",
        "skill_super_4", "skill_use", "ui_Recover_swoop", "ui_button_pinwheel", "ui_coin", "ui_collect", "ui_flower_open",
        "ui_game_complete", "ui_game_start", "ui_get_seed", "ui_info_swoop", "ui_level_unlocked", "ui_life", "ui_life_fly", "ui_lose",
        "ui_popup_start_level_appear", "ui_popup_start_level_disappear", "ui_reward", "ui_save", "ui_star", "ui_target_item",
        "ui_wheel_button_down", "ui_wheel_rot_end_1", "ui_wheel_rot_start", "ui_win", "ui_winstar1", "ui_winstar2", "ui_winstar3"};
    for (int n = 1; n <= 8; ++n) keys.push_back("ui_get_fortune_" + std::to_string(n));
    for (const std::string& key : keys) {
        // Fatal on purpose: indexing dClips with a missing key would add an empty entry, and the
        // next line would dereference it.
        ASSERT_TRUE(s.dClips.count(key)) << key;
        const eng::AudioClip& clip = *s.dClips[key];
        EXPECT_GT(clip.length(), 0.05f) << key;
        clip.LoadSamples();
        // Finds the sample furthest from zero in either direction. The result keeps its sign, so
        // the checks take the absolute value again.
        const auto peak = *std::max_element(clip.samples.begin(), clip.samples.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); });
        // Loud enough to be heard, with room for a few at once and the music.
        EXPECT_GT(std::abs(peak), 3000) << key;
        EXPECT_LT(std::abs(peak), 16000) << key;
    }
    EXPECT_TRUE(s.InitOver);
}

// Each row asks for one key at the given times and counts the clips started. In the first row the
// ask at 200 ms is refused and the one at 350 ms plays, because the gap is measured from the play
// at 0. If refused asks restarted it, the second row would play just once.
TEST_F(SoundFixture, TheGapHoldsBackAKeyUntilItHasPassedAndCountsOnlyFromAPlay) {
    struct Case {
        const char* key;
        bool nowPlay;
        int gapMs;
        std::vector<int> asksAtMs;
        int plays;
    };
    const Case cases[] = {
        {"b_shoot", false, 300, {0, 200, 350}, 2},                    // the second is too soon, the third is not
        {"b_shoot", false, 300, {0, 100, 200, 300, 400, 500, 600, 700, 800}, 3},  // every 400 ms: 0, 400, 800
        {"b_boom", false, 10, {0, 50, 100, 150}, 4},                 // the pops' short gap
        {"b_shoot", true, 300, {0, 50, 100}, 3},                      // NowPlay skips the gap
        {"role_girl_happy", false, 300, {0, 50, 100}, 3},             // the heroine is never held back
    };
    for (const Case& c : cases) {
        SoundController& s = Effects();
        // Lends a clip to a key that has none, so the count reflects the gap rule and not a
        // missing sound.
        if (!s.dClips.count(c.key)) s.dClips[c.key] = s.dClips["ui_star"];
        backend->ClearPlayed();
        int at = 0;
        for (int ms : c.asksAtMs) {
            // Advances by the difference from the previous ask: from 200 to 350 ms is 3 frames.
            // Times in the table must be multiples of 50, or the division drops the rest.
            harness->RunFrames((ms - at) / 50);
            at = ms;
            s.playNow(c.key, c.nowPlay, c.gapMs);
        }
        EXPECT_EQ(static_cast<int>(backend->played().size()), c.plays) << c.key << " with gap " << c.gapMs;
        // Removed at once, so the next row gets a new player with no remembered play times.
        eng::DestroyImmediate(s.node());
    }
}

TEST_F(SoundFixture, EffectsSoundTogetherAndAKeyWithoutAClipIsSilent) {
    auto* s = Node::Create("SoundController")->AddComponent<SoundController>();
    harness->RunFrames(1);
    s->playNow("b_shoot", true, 300);
    EXPECT_TRUE(backend->played().empty()) << "clips arrive a frame after start";
    harness->RunFrames(1);
    // Plays although the same key was asked for one frame earlier with a 300 ms gap: the ask that
    // found no clip started no gap. The next effect follows in the same frame, so one key does not
    // hold back another.
    s->playNow("b_shoot", false, 300);
    s->playNow("b_boom", false, 10);
    s->playNow("no_such_sound", false, 300);
    s->play("no_such_sound", 300);
    EXPECT_EQ(backend->played(), (std::vector<std::string>{"Audio/b_shoot", "Audio/b_boom"}));
    EXPECT_EQ(backend->PlayingCount(), 2) << "the second effect does not cut the first off";
    SoundController::Request("ui_coin", false, 300);
    EXPECT_EQ(Played("Audio/ui_coin"), 1);
}

TEST_F(SoundFixture, TheSoundSwitchIsStoredAndAppliedAtStart) {
    // Written before Effects() creates the player, whose start-up replaces the true that SetUp put
    // in SoundSwitch.
    DataManager::SaveUserDate("DB_SoundSwitch", 0);
    SoundController& s = Effects();
    EXPECT_FALSE(SoundController::SoundSwitch);
    s.playNow("b_shoot", true, 300);
    EXPECT_TRUE(backend->played().empty());
    s.SoundON();
    EXPECT_EQ(DataManager::GetUserDataI("DB_SoundSwitch"), 1);
    s.playNow("b_shoot", true, 300);
    EXPECT_EQ(Played("Audio/b_shoot"), 1);
    s.SoundOFF();
    // The default of 1 makes the check strict: a 0 can only come from a stored value, not from a
    // missing key.
    EXPECT_EQ(DataManager::GetUserDataI("DB_SoundSwitch", 1), 0);
    s.playNow("ui_coin", true, 300);
    EXPECT_EQ(Played("Audio/ui_coin"), 0);

    // An advert quiets the effects only while they are on; the loading screen always does.
    s.SoundON();
    s.PlayAdCloseMp3();
    EXPECT_TRUE(s.audiosource->mute);
    s.AdReturnOpenMp3();
    EXPECT_FALSE(s.audiosource->mute);
    s.SoundOFF();
    s.AdReturnOpenMp3();
    EXPECT_TRUE(s.audiosource->mute);
}

TEST_F(SoundFixture, WithoutTheAudioTableTheGameStartsSilent) {
    const std::string root = eng::Resources::AssetRoot();
    // The wrong root is in place only while the player loads, then the real one returns for the
    // tests that follow.
    eng::Resources::SetAssetRoot("/nonexistent");
    SoundController& s = Effects();
    eng::Resources::SetAssetRoot(root);
    EXPECT_TRUE(s.InitOver) << "start-up does not wait forever for the sound player";
    s.playNow("b_shoot", true, 300);
    EXPECT_TRUE(backend->played().empty());
}

// ---- music

TEST_F(SoundFixture, EachMusicChangeKeepsItsGuardTrackLoopAndVolume) {
    MusicController& m = Music();
    EXPECT_TRUE(m.InitOver);
    struct Step {
        void (MusicController::*change)();
        int level;
        int track;
        float volume;
        bool bPlay, bCombo;
        int starts;  // tracks started so far
    };
    using M = MusicController;
    const Step steps[] = {
        {&M::BG_play, 1, 1, 0.19f, true, false, 2},       // start-up played the map track
        {&M::BG_play, 1, 1, 0.19f, true, false, 2},       // already playing: no restart
        {&M::BG_Combo, 1, 2, 0.2f, false, true, 3},
        {&M::BG_Combo, 1, 2, 0.2f, false, true, 3},       // a streak that goes on keeps its track
        {&M::BG_play, 1, 1, 0.19f, true, false, 4},       // the streak ends
        {&M::BG_Over, 1, 1, 0.15f, false, true, 4},       // quieter, same track
        {&M::BG_Combo, 1, 1, 0.15f, false, true, 4},      // nothing until the level track again
        {&M::BG_play, 1, 1, 0.19f, true, false, 5},
        {&M::BG_menu, 1, 0, 0.3f, false, false, 6},
        {&M::BG_play, 10003, 3, 0.19f, true, false, 7},   // a dare level
        {&M::BG_Combo, 10003, 4, 0.2f, false, true, 8},
        {&M::BG_play, 10003, 3, 0.19f, true, false, 9},
        {&M::BG_Combo, 10000, 2, 0.2f, false, true, 10},  // the dare combo track starts from 10001
    };
    EXPECT_EQ(m.Track(), 0);
    for (const Step& s : steps) {
        // Set before the change, since the track is chosen from the level selected at that moment:
        // BG_play gives track 1 at level 1 and track 3 at level 10003.
        LevelManager::Instance().iNowSelectLevelIndex = s.level;
        (m.*s.change)();
        harness->RunFrames(1);
        SCOPED_TRACE(testing::Message() << "step to track " << s.track << " at level " << s.level);
        EXPECT_EQ(m.Track(), s.track);
        EXPECT_TRUE(m.audiosource->loop);
        EXPECT_FLOAT_EQ(m.audiosource->volume, s.volume);
        EXPECT_EQ(m.bPlay, s.bPlay);
        EXPECT_EQ(m.bCombo, s.bCombo);
        EXPECT_EQ(static_cast<int>(backend->played().size()), s.starts);
    }
}

// Muting and track choice are separate. With the switch off a track is still selected, and neither
// an advert's return nor a new track unmutes it. With the switch on, an advert or the loading
// screen silences the music for a while, and the advert's return or the next track change brings
// it back.
TEST_F(SoundFixture, MusicSwitchedOffStartsMutedAndTheAdvertsLeaveItSo) {
    DataManager::SaveUserDate("DB_MusicSwitch", 0);
    MusicController& m = Music();
    EXPECT_EQ(m.Track(), 0) << "the map track is chosen and started";
    EXPECT_TRUE(m.audiosource->mute);
    EXPECT_EQ(backend->PlayingCount(), 0) << "but not heard";
    m.AdReturnOpenMp3();
    m.BG_play();
    harness->RunFrames(1);
    EXPECT_TRUE(m.audiosource->mute);
    EXPECT_EQ(backend->PlayingCount(), 0);

    m.MusicON();
    harness->RunFrames(1);
    EXPECT_EQ(DataManager::GetUserDataI("DB_MusicSwitch"), 1);
    EXPECT_EQ(backend->PlayingCount(), 1);
    m.PlayAdCloseMp3();
    harness->RunFrames(1);
    EXPECT_EQ(backend->PlayingCount(), 0);
    m.AdReturnOpenMp3();
    harness->RunFrames(1);
    EXPECT_EQ(backend->PlayingCount(), 1);
    m.LoadingOFF();
    harness->RunFrames(1);
    EXPECT_EQ(backend->PlayingCount(), 0) << "the loading screen quiets the music";
    m.BG_menu();
    harness->RunFrames(1);
    EXPECT_EQ(backend->PlayingCount(), 1) << "the next scene's music comes back";
    m.StopMusic();
    EXPECT_EQ(m.Track(), -1);
    m.MusicOFF();
    EXPECT_EQ(DataManager::GetUserDataI("DB_MusicSwitch", 1), 0);
}

// StopMusic drops the track but leaves bPlay set, so BG_play alone takes the level track as
// running and does nothing. BG_Over clears the flag, and the following BG_play then starts track
// 1.
TEST_F(SoundFixture, AfterAResultScreenTheLevelTrackStartsAgain) {
    MusicController& m = Music();
    m.BG_play();
    m.StopMusic();  // the lose panel
    m.BG_play();
    EXPECT_EQ(m.Track(), -1) << "stopped alone, the level track is still taken as playing";
    m.BG_Over();
    m.BG_play();  // the level played again
    EXPECT_EQ(m.Track(), 1);
}

// Creates the player without Music(), so its clip slots stay unfilled. The flags must stay false
// too, or a later request would be turned away as already playing.
TEST_F(SoundFixture, WithoutItsTracksTheMusicPlayerDoesNothing) {
    auto* m = Node::Create("MusicController")->AddComponent<MusicController>();
    harness->RunFrames(1);
    m->BG_menu();
    m->BG_play();
    m->BG_Combo();
    m->BG_Over();
    EXPECT_FALSE(m->bPlay);
    EXPECT_FALSE(m->bCombo);
    EXPECT_TRUE(backend->played().empty());
}

}  // namespace
