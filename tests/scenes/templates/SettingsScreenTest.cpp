/*
 * Runs the settings window in a headless game and presses its switches through their click
 * handlers. The fixture starts the sound and music players, opens the window on a canvas and steps
 * a frame, so a test begins with everything live. Each press is then followed to the static
 * switch, the player's mute flag, the stored value or the row's label. The last test removes the
 * players and checks that a switch row still works from the stored value.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/MusicController.h"
#include "app/SoundController.h"
#include "data/DataManager.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/UIControls.h"
#include "platform/headless/GameHarness.h"
#include "scenes/templates/SettingsScreen.h"
#include "scenes/templates/UiKit.h"

namespace {

// Assigned over the singleton before each test, which puts its DataManager part back to a newly
// made state.
struct FreshDataManager : DataManager {};

// The settings window over a map-like canvas, with both players running.
class SettingsScreen : public ::testing::Test {
protected:
    // The two switches are static and outlive a test, so they are turned on again before the
    // players are created.
    void SetUp() override {
        harness = std::make_unique<plat::GameHarness>();
        DataManager::Instance() = FreshDataManager();
        DataManager::Instance().dDataLanguage = DataManager::LoadData("Language");
        SoundController::SoundSwitch = MusicController::MusicSwitch = true;
        eng::Node* root = eng::Node::Create("InitGame");
        sound = eng::Node::Create("SoundController", root)->AddComponent<SoundController>();
        music = eng::Node::Create("MusicController", root)->AddComponent<MusicController>();
        harness->RunFrames(2);
        canvas = uikit::PanelCanvas(0);
        OpenSettings(canvas);
        harness->RunFrames(1);
    }
    void TearDown() override { harness.reset(); }

    // Calls the click handler directly, without a pointer event; the row must exist and have a
    // direct child named "Slider".
    void Flip(const char* row) {
        eng::Node* slider = canvas->FindDeep(row)->Find("Slider");
        slider->GetComponent<eng::Button>()->onClick();
        harness->RunFrames(1);
    }

    std::unique_ptr<plat::GameHarness> harness;
    SoundController* sound = nullptr;
    MusicController* music = nullptr;
    eng::Node* canvas = nullptr;
};

TEST_F(SettingsScreen, EachSwitchFlipsItsPlayerAndIsStoredAtOnce) {
    ASSERT_NE(canvas->FindDeep("Settings"), nullptr);
    // SetUp has already opened the window, so this second call must not add another child.
    OpenSettings(canvas);
    int windows = 0;
    for (int i = 0; i < canvas->ChildCount(); ++i) windows += canvas->Child(i)->name == "Settings";
    EXPECT_EQ(windows, 1) << "one settings window at a time";

    Flip("SwitchSettingsSound");
    EXPECT_FALSE(SoundController::SoundSwitch);
    EXPECT_TRUE(sound->audiosource->mute);
    // The fallback of 1 makes a missing entry fail: a 0 can come only from the store.
    EXPECT_EQ(DataManager::GetUserDataI("DB_SoundSwitch", 1), 0);
    EXPECT_EQ(canvas->FindDeep("SwitchSettingsSound")->FindDeep("State")->GetComponent<eng::Text>()->text, "OFF");
    Flip("SwitchSettingsSound");
    EXPECT_TRUE(SoundController::SoundSwitch);
    EXPECT_FALSE(sound->audiosource->mute);
    EXPECT_EQ(DataManager::GetUserDataI("DB_SoundSwitch"), 1);

    Flip("SwitchSettingsMusic");
    EXPECT_FALSE(MusicController::MusicSwitch);
    EXPECT_TRUE(music->audiosource->mute);
    EXPECT_EQ(DataManager::GetUserDataI("DB_MusicSwitch", 1), 0);
    EXPECT_FALSE(SettingOn(Setting::Music));

    EXPECT_FALSE(SettingOn(Setting::ColourSymbols));
    Flip("SwitchSettingsSymbols");
    EXPECT_EQ(DataManager::GetUserDataI("DB_ColourSymbols"), 1);
    EXPECT_TRUE(SettingOn(Setting::ColourSymbols));
}

TEST_F(SettingsScreen, ASwitchOnAnotherWindowShowsTheStoredStateWithoutAPlayer) {
    // Takes the whole "InitGame" tree, so `sound` and `music` both dangle from here on.
    eng::DestroyImmediate(sound->node()->parent());
    DataManager::SaveUserDate("DB_SoundSwitch", 0);
    eng::Node* pause = uikit::Box("Pause", canvas, {0, 0}, {600, 400});
    eng::Node* row = SettingSwitch(pause, {0, 0}, Setting::Sound);
    EXPECT_EQ(row->FindDeep("State")->GetComponent<eng::Text>()->text, "OFF");
    row->Find("Slider")->GetComponent<eng::Button>()->onClick();
    EXPECT_EQ(DataManager::GetUserDataI("DB_SoundSwitch"), 1) << "stored for the player's next start";
    EXPECT_EQ(row->FindDeep("State")->GetComponent<eng::Text>()->text, "ON");
}

}  // namespace
