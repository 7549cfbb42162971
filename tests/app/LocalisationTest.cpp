/*
 * Covers how captions are looked up and styled, how the game settles on a language at start-up,
 * and how the two language screens change it. The caption tests swap small tables into DataManager
 * and call BaseUIAnimation directly. The start-up tests write stored preferences or a device
 * language, run a real start and read the result. The screen tests open the window and the panel
 * on the map and choose from them. Throughout, the language name and the language type are
 * separate static values of BaseUIAnimation that can change independently, so most cases check
 * both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShellFixture.h"
#include "scenes/templates/SettingsScreen.h"
#include "app/BaseUIAnimation.h"
#include "app/LanguageSelectUI.h"
#include "app/LanguageUI.h"
#include "app/LanguagepanScript.h"
#include "app/LoginScene.h"
#include "app/languageLoad.h"
#include "app/yuyanPanel.h"
#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/UIControls.h"

namespace {

using shelltest::ShellFixture;

// Small text tables of our own, so each case shows the rule it pins; errors are counted.
class CaptionLookup : public ::testing::Test {
protected:
    // Replaces the three shared tables and the log sink for one test. Originals are saved first,
    // because DataManager is a singleton that later tests use too.
    void SetUp() override {
        DataManager& dm = DataManager::Instance();
        saved_ = {dm.dDataLanguage, dm.dLoginDataLanguage, dm.dDataLanguageStyle};
        // The second line names the columns, and each later line is one caption, its key first.
        // "<BR>" stands for a line break and LEVELID for a value filled in at lookup.
        // "EnglishOnly" has no French cell.
        dm.dDataLanguage = DataManager::ParseTable("Language",
                                                   "texts\n"
                                                   "key|English|French|\n"
                                                   "Go|Level LEVELID<BR>Go|Niveau LEVELID<BR>Allez|\n"
                                                   "Comma|one, two|un, deux|\n"
                                                   "Title|Well done!|Bravo !|\n"
                                                   "EnglishOnly|Only here|\n");
        // The file splits on "|", so a bar reaches a cell only when a table is filled another way.
        dm.dDataLanguage.rows["Joined"]["English"] = "Red|Blue";
        dm.dLoginDataLanguage = DataManager::ParseTable("LanguageLogin", "login\nkey|English|\nPlay|Start|\n");
        // One style row in the same layout, but split on commas, which leaves "|" free to separate
        // two values inside a cell. "255-0-0|0-0-255" is a gradient from red at the top to blue at
        // the bottom, and "2|-3" comes out as an outline 3 wide on a plain text.
        dm.dDataLanguageStyle = DataManager::ParseTable("LanguageStyle_Simplified_Chinese",
                                                        "styles\n"
                                                        "key,Color,outColor,outline,FontSize,characterSpacing,VerifyLocal,FaceTexture2D,ID_FaceDilate,ID_OutlineSoftness,\n"
                                                        "Title,255-0-0|0-0-255,10-20-30,2|-3,48,5,0,face_gloss,0.2,0.4,\n");
        savedLanguage_ = BaseUIAnimation::Language;
        // The sink captures this fixture, so it must be removed before the fixture goes away;
        // TearDown does that first. Lower log levels are dropped, leaving errors to hold nothing
        // but errors.
        eng::Log::SetSink([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        eng::Log::SetSink(nullptr);
        DataManager& dm = DataManager::Instance();
        dm.dDataLanguage = saved_[0];
        dm.dLoginDataLanguage = saved_[1];
        dm.dDataLanguageStyle = saved_[2];
        BaseUIAnimation::Language = savedLanguage_;
    }
    std::vector<std::string> errors;

private:
    // The tables in the order captions, login captions, styles. TearDown restores them by index,
    // so both places must agree.
    std::vector<ConfigTable> saved_;
    std::string savedLanguage_;
};

TEST_F(CaptionLookup, MarkersBarsAndValues) {
    struct Case {
        const char* key;
        const char* value;
        bool login;
        const char* shown;
    } cases[] = {
        {"Go", "12", false, "Level 12\nGo"},
        {"Go", "", false, "Level LEVELID\nGo"},  // no value: the marker stays
        {"Joined", "", false, "Red,Blue"},       // "|" is a comma inside a cell
        {"Comma", "", false, "one, two"},
        {"Play", "", true, "Start"},
        {"Play", "", false, "Play"},  // the main table has no such id: the id shows
    };
    BaseUIAnimation::Language = "French";  // plain captions read English whatever the language
    // The last two cases share the key "Play" and differ only in the table asked, which is why one
    // shows "Start" and the other falls back to the id.
    for (const Case& c : cases) {
        eng::Text text;
        // The two flags after the value are styling, off here, and reading from the login table.
        BaseUIAnimation::SetLanguageFont(c.key, &text, c.value, false, c.login);
        EXPECT_EQ(text.text, c.shown) << c.key << " login=" << c.login;
    }
    // The direct lookup turns "<BR>" into a line break as well, but takes no value and leaves the
    // marker.
    EXPECT_EQ(BaseUIAnimation::GetLanguage("Go"), "Level LEVELID\nGo");
}

TEST_F(CaptionLookup, AMissingIdIsLoggedOnceByName) {
    eng::Text text;
    text.text = "before";
    BaseUIAnimation::SetLanguageFont("", &text);
    EXPECT_EQ(text.text, "before") << "no key leaves the caption alone";
    // Every lookup still returns the id, yet three lookups add up to one error, so a caption
    // refreshed again and again cannot flood the log.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(BaseUIAnimation::LanguageText("NoSuchCaption"), "NoSuchCaption");
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name both the id and the table, so that the missing row can be found from
    // the log alone.
    EXPECT_NE(errors[0].find("\"NoSuchCaption\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Language"), std::string::npos) << errors[0];
}

TEST_F(CaptionLookup, TheStyleRowSizesColoursAndOutlines) {
    eng::Text text;
    // Starts away from the centre, so that the check below proves the style moved it.
    text.alignment = eng::Text::Align::UpperLeft;
    BaseUIAnimation::SetLanguageFont("Title", &text, "", true);
    EXPECT_EQ(text.text, "Well done!");
    EXPECT_EQ(text.fontSize, 48);
    EXPECT_EQ(text.alignment, eng::Text::Align::MiddleCenter);
    ASSERT_TRUE(text.gradient);
    // The colour bytes become fractions: 255-0-0 reads as (1, 0, 0) with full alpha.
    EXPECT_EQ(text.gradientTop, eng::Color(1, 0, 0, 1));
    EXPECT_EQ(text.gradientBottom, eng::Color(0, 0, 1, 1));
    ASSERT_TRUE(text.outline);
    EXPECT_EQ(text.outlineColor, eng::Color::RGB8(10, 20, 30));
    EXPECT_FLOAT_EQ(text.outlineWidth, 3);
    EXPECT_TRUE(text.fitToContent);
    EXPECT_FLOAT_EQ(text.characterSpacing, 0) << "spacing belongs to the styled path";

    eng::Text plain;
    // Styling is asked for, but "Go" has no style row. The text is still set with its value, the
    // look stays plain and the gap is logged as one error.
    BaseUIAnimation::SetLanguageFont("Go", &plain, "3", true);  // no style row
    EXPECT_EQ(plain.text, "Level 3\nGo");
    EXPECT_FALSE(plain.gradient);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Go\""), std::string::npos) << errors[0];
}

TEST_F(CaptionLookup, TheStyledPathReadsTheCurrentLanguage) {
    // Passing a RichText picks the styled overload. It follows Language, where the plain one reads
    // English, and applies the row without a flag. It also takes spacing, dilation, softness and
    // the face picture, which the plain text does without.
    eng::RichText text;
    BaseUIAnimation::Language = "French";
    BaseUIAnimation::SetLanguageFont("Title", &text);
    EXPECT_EQ(text.text, "Bravo !");
    EXPECT_EQ(text.fontSize, 48);
    EXPECT_FLOAT_EQ(text.characterSpacing, 5);
    EXPECT_FLOAT_EQ(text.faceDilate, 0.2f);
    EXPECT_FLOAT_EQ(text.outlineSoftness, 0.4f);
    EXPECT_EQ(text.face, eng::RichText::Face::Gloss);
    EXPECT_TRUE(text.gradient);

    // The value replaces the marker in the translated text just as it does in English.
    BaseUIAnimation::SetLanguageFont("Go", &text, "7");
    EXPECT_EQ(text.text, "Niveau 7\nAllez");
    BaseUIAnimation::Language = "German";  // a language with no column shows the id
    BaseUIAnimation::SetLanguageFont("Title", &text);
    EXPECT_EQ(text.text, "Title");
}

TEST(LanguageNames, TypesOfTheLanguageNames) {
    // The numbers are the values of LanguageType itself, so reordering that enum breaks this
    // table.
    struct Case {
        const char* name;
        int type;
    } cases[] = {{"English", 0}, {"Simplified_Chinese", 1}, {"French", 2}, {"German", 3}, {"Japanese", 4}, {"Korean", 5},
                 {"Spanish", 6}, {"Portuguese", 7}, {"Russian", 8}, {"Thai", 9}, {"Traditional_Chinese", 10}};
    for (const Case& c : cases) {
        const auto type = BaseUIAnimation::LanguageTypeOf(c.name);
        ASSERT_TRUE(type) << c.name;
        EXPECT_EQ(static_cast<int>(*type), c.type) << c.name;
    }
    // Names must match in full: neither a shortened name nor a locale code is accepted.
    EXPECT_FALSE(BaseUIAnimation::LanguageTypeOf("Chinese"));
    EXPECT_FALSE(BaseUIAnimation::LanguageTypeOf("de"));
}

TEST(DeviceLocales, LocaleNamesGiveTheirLanguage) {
    using L = eng::SystemLanguage;
    // The encoding after "." and the modifier after "@" play no part. For Chinese the script or
    // the region decides: "zh-Hant-TW" and "zh_HK" are traditional, "zh_CN" is simplified, and a
    // bare "zh" stays undecided as Chinese. The "C" locale and an empty name give Unknown.
    struct Case {
        const char* locale;
        L language;
    } cases[] = {{"de_DE.UTF-8", L::German}, {"en", L::English},        {"zh_CN", L::ChineseSimplified},
                 {"zh-Hant-TW", L::ChineseTraditional}, {"zh_HK", L::ChineseTraditional}, {"zh", L::Chinese},
                 {"pt_BR", L::Portuguese}, {"nb_NO", L::Norwegian},   {"C", L::Unknown},
                 {"", L::Unknown},         {"fi_FI@euro", L::Finnish}};
    for (const Case& c : cases) EXPECT_EQ(eng::SystemLanguageFromLocale(c.locale), c.language) << c.locale;
}

// The language steps of a real start: the stored choice, then the device on the first run.
class StartupLanguage : public ShellFixture {
protected:
    // Runs the game until its start-up has finished, by which time the language has been settled.
    // Preferences and the device language have to be set before this call.
    void Start() {
        StartGame();
        ASSERT_TRUE(harness->RunUntil([] { return InitGame::bStartFlag; }, 3));
    }
};

TEST_F(StartupLanguage, AStoredNameIsTheLanguageWithItsType) {
    // A 1 here marks the first-run step as done, so the device's language is not consulted and the
    // stored name decides.
    DataManager::SaveUserDate("DB_FirstLanguage2", 1);
    DataManager::SaveUserDate("DB_Language", std::string("German"));
    Start();
    EXPECT_EQ(BaseUIAnimation::Language, "German");
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Simplified_German);
}

TEST_F(StartupLanguage, AnUnknownStoredNameKeepsTheType) {
    DataManager::SaveUserDate("DB_FirstLanguage2", 1);
    DataManager::SaveUserDate("DB_Language", std::string("Klingon"));
    // A type other than the default is set beforehand, so that a reset during start-up would show.
    // The unknown name itself is still taken over as Language.
    BaseUIAnimation::LanguageTp = LanguageType::Simplified_Thai;
    Start();
    EXPECT_EQ(BaseUIAnimation::Language, "Klingon");
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Simplified_Thai);
}

TEST_F(StartupLanguage, WithoutAStoredNameTheStartUpDefaultHolds) {
    DataManager::SaveUserDate("DB_FirstLanguage2", 1);
    Start();
    // Name and type have defaults of their own, so the name can read Simplified_Chinese while the
    // type reads English.
    EXPECT_EQ(BaseUIAnimation::Language, "Simplified_Chinese");
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::English);
}

TEST_F(StartupLanguage, TheFirstRunTakesTheDeviceLanguageForThisRunOnly) {
    using L = eng::SystemLanguage;
    struct Case {
        L device;
        const char* language;  // the start-up default when the device gives no name
        LanguageType type;
    } cases[] = {
        {L::German, "German", LanguageType::Simplified_German},
        {L::ChineseSimplified, "Simplified_Chinese", LanguageType::Simplified_Chinese},
        {L::ChineseTraditional, "Traditional_Chinese", LanguageType::Traditional_Chinese},
        {L::Unknown, "English", LanguageType::English},
        {L::Italian, "it", LanguageType::English},  // a name the game has no type for reads 0
        {L::Spanish, "Simplified_Chinese", LanguageType::English},  // no name: nothing changes
        {L::Thai, "Simplified_Chinese", LanguageType::English},
    };
    // Each pass has to look like a first run on a new device. Preferences are wiped so that the
    // first-run mark is gone, the engine and the shared state are reset, and the scenes are
    // registered again before the device language is set and the game started.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        eng::PlayerPrefs::DeleteAll();
        eng::Engine::Reset();
        ResetShared();
        RegisterScenes();
        eng::Application::systemLanguage = c.device;
        Start();
        EXPECT_EQ(BaseUIAnimation::Language, c.language);
        EXPECT_EQ(BaseUIAnimation::LanguageTp, c.type);
        // The first-run step marks itself done even for a device that gave no name, so it is not
        // tried again.
        EXPECT_EQ(Stored("DB_FirstLanguage2"), 1);
        EXPECT_EQ(DataManager::GetUserDataS("DB_Language"), "") << "the device's language is not stored";
    }
    // The next start on the German device: the first-run step is over.
    eng::Application::systemLanguage = L::German;
    // Preferences survive from the loop's last pass, including the first-run mark. With no name
    // stored, the start ends at the default and not at German.
    Restart();
    ASSERT_TRUE(harness->RunUntil([] { return InitGame::bStartFlag; }, 3));
    EXPECT_EQ(BaseUIAnimation::Language, "Simplified_Chinese");
}

TEST_F(StartupLanguage, LoadLanguageStoresEnglish) {
    // A language other than English is set first, to show that the call overrides the current one
    // as well as storing its own.
    BaseUIAnimation::Language = "French";
    BaseUIAnimation::LoadLanguage();
    EXPECT_EQ(BaseUIAnimation::Language, "English");
    EXPECT_EQ(DataManager::GetUserDataS("DB_Language"), "English");
}

}  // namespace

namespace {

// The two language screens, opened on the map of a started game.
class LanguageScreens : public ShellFixture {
protected:
    // Both screens need a started game behind them, so every test begins on the map with its
    // opening settled.
    void SetUp() override {
        ShellFixture::SetUp();
        StartAt("MapScene");
        ASSERT_TRUE(harness->RunUntil([] { return ActiveScene() == "MapScene"; }, 3));
        harness->RunSeconds(0.5f);
    }
    // Returns null if the window did not open, so callers check the result before they use it.
    LanguageUI* OpenWindow() {
        UIManager::Instance().OpenUI(EnumUIType::LanguageUI);
        harness->RunSeconds(0.6f);  // dropped in and settled
        return LanguageUI::action.get();
    }
    // The window's entries in the order of the node tree, which the tests below use as button
    // numbers.
    static std::vector<LanguageSelectUI*> Choices(LanguageUI& w) {
        std::vector<LanguageSelectUI*> out;
        w.List->GetComponentsInChildren<LanguageSelectUI>(out);
        return out;
    }
};

TEST_F(LanguageScreens, TheWindowListsTenLanguagesAndMarksTheStoredOne) {
    // Stored before the window opens, so that the entry is already marked when it appears.
    DataManager::SaveUserDate("DB_Language", std::string("French"));
    LanguageUI* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    const std::vector<LanguageSelectUI*> choices = Choices(*w);
    ASSERT_EQ(choices.size(), 10u);
    // Exactly the French entry may carry the marks. Checking the others for their absence catches
    // a second mark left showing.
    for (LanguageSelectUI* c : choices) {
        const bool french = std::string(LanguageSelectUI::LanguageOf(c->index)) == "French";
        EXPECT_EQ(c->LImgSelectUse->activeSelf(), french) << c->index;
        EXPECT_EQ(c->UseBg->activeSelf(), french) << c->index;
        EXPECT_FALSE(c->LanguageName->text.empty());
    }
    // Entries carry the language's name in its own script; number 3 is Korean.
    EXPECT_EQ(choices[3]->LanguageName->text, "한국어");
}

TEST_F(LanguageScreens, AChoiceInTheWindowChangesOnlyTheTypeAndTheEditionPutsItBack) {
    LanguageUI* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    const std::vector<LanguageSelectUI*> choices = Choices(*w);
    ASSERT_EQ(choices.size(), 10u);
    const std::string language = BaseUIAnimation::Language;
    // The cases run in order on one open window, and the type carries over between them. Button 5
    // sets Japanese, so button 8, which changes nothing, must still read Japanese. In the first
    // case button 3 is Korean, but with enios on the type ends as English.
    struct Case {
        bool enios;
        int button;
        LanguageType type;
    } cases[] = {{true, 3, LanguageType::English},  // Korean, then the English iOS edition's English
                 {false, 3, LanguageType::Simplified_Korean}, {false, 0, LanguageType::Simplified_Chinese},
                 {false, 5, LanguageType::Simplified_Japanese}, {false, 8, LanguageType::Simplified_Japanese}};  // Russian keeps the type
    for (const Case& c : cases) {
        BaseUIAnimation::hooks.bEnios = c.enios;
        TapNode(choices[static_cast<std::size_t>(c.button)]->node());
        harness->RunSeconds(0.6f);
        EXPECT_EQ(BaseUIAnimation::LanguageTp, c.type) << c.button << " enios=" << c.enios;
        EXPECT_EQ(LanguageUI::action.get(), w) << "a touch on a choice keeps the window";
    }
    // After five choices the language name is what it was before, and nothing has been stored.
    EXPECT_EQ(BaseUIAnimation::Language, language);
    EXPECT_EQ(DataManager::GetUserDataS("DB_Language"), "");
}

TEST_F(LanguageScreens, ATouchOutsideClosesTheWindow) {
    ASSERT_NE(OpenWindow(), nullptr);
    // A touch on the panel itself must not count as one outside it. This half runs first, since
    // the window has to be still there for the second touch.
    harness->Tap(360, 640);  // the middle of the panel
    harness->RunSeconds(1);
    ASSERT_NE(BaseUI::Live(EnumUIType::LanguageUI), nullptr);
    harness->Tap(20, 20);  // the dim mask below the panel
    harness->RunSeconds(1);
    EXPECT_EQ(BaseUI::Live(EnumUIType::LanguageUI), nullptr);
}

TEST_F(LanguageScreens, ThePanelsChoiceIsCurrentForThisRunAndRecaptionsTheScreens) {
    BaseUIAnimation::hooks.bEnios = false;
    for (const char* screen : {"ResMapLanguage", "ResSettingsLanguage", "ResLevelButtonsLanguage", "ClearSettingPanelUIOpen"}) {
        const std::string name = screen;
        // The name is captured by value, because the hook is called long after this pass of the
        // loop has ended.
        std::function<void()> record = [this, name] { calls.push_back(name); };
        if (name == "ResMapLanguage") BaseUIAnimation::hooks.ResMapLanguage = record;
        if (name == "ResSettingsLanguage") BaseUIAnimation::hooks.ResSettingsLanguage = record;
        if (name == "ResLevelButtonsLanguage") BaseUIAnimation::hooks.ResLevelButtonsLanguage = record;
        if (name == "ClearSettingPanelUIOpen") BaseUIAnimation::hooks.ClearSettingPanelUIOpen = record;
    }
    OpenSettings(Find("Canvas"));  // the settings window holds the language entry
    harness->RunSeconds(0.5f);
    LanguagepanScript* entry = LanguagepanScript::action.get();
    ASSERT_NE(entry, nullptr);
    // The entry in the settings window is what opens the language panel.
    TapNode(entry->node());
    harness->RunSeconds(1);
    yuyanPanel* panel = yuyanPanel::panel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(BaseUIAnimation::Language, "English") << "the panel's buttons start in English";

    std::vector<languageLoad*> buttons;
    panel->node()->GetComponentsInChildren<languageLoad>(buttons);
    ASSERT_EQ(buttons.size(), 7u);
    // Forgets calls made while the panel was opening, so the list below holds only what the choice
    // itself sets off.
    calls.clear();
    // Called directly and not through a tap, so this checks the choice and not the touch handling.
    buttons[4]->ClickChange();  // German
    EXPECT_EQ(BaseUIAnimation::Language, "German");
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Simplified_German);
    EXPECT_EQ(DataManager::GetUserDataS("DB_Language"), "") << "the choice is not stored";
    EXPECT_EQ(panel->Title->text, "Sprache");
    // The order counts as well as the set: the settings panel is cleared first, then the map, the
    // settings and the level buttons get their new captions.
    EXPECT_EQ(calls, (std::vector<std::string>{"ClearSettingPanelUIOpen", "ResMapLanguage", "ResSettingsLanguage", "ResLevelButtonsLanguage"}));
    // Flags and buttons share their numbering, so choosing button 4 must leave flag 4 as the only
    // one showing.
    for (int i = 0; i < LanguagepanScript::kFlagCount; ++i)
        EXPECT_EQ(entry->Flags[static_cast<std::size_t>(i)]->activeSelf(), i == 4) << "flag " << i;

    // A second choice on the same open panel shows that the title and the flag follow each change,
    // not just the first.
    buttons[1]->ClickChange();  // Simplified Chinese, under the name of its own column
    EXPECT_EQ(BaseUIAnimation::Language, "Simplified_Chinese");
    EXPECT_EQ(panel->Title->text, "语言");
    EXPECT_TRUE(entry->Flags[1]->activeSelf());
}

}  // namespace
