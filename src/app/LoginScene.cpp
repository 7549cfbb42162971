/*
 * Drives the login screen as two coroutines beside the frame update: one animates the caption, the
 * other loads the next scene and raises the progress bar. Start loads the login texts first, then
 * sets the language and binds the button, and begins the background load last. The load and the
 * start button meet in shared state: the pending `operation`, the `isLoadingEnd` flag that stops
 * the caption, and the cached first-run answer. Because GoGame and AsyncLoading both ask
 * FirstRunTarget, they settle on the same scene. Language choice works on static state, so it
 * needs no instance.
 */
#include "app/LoginScene.h"
#include "data/ContentError.h"

#include "app/BaseUIAnimation.h"
#include "app/InitGame.h"
#include "app/LoadingSceneUI.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "level/flow/LevelManager.h"

namespace {

using DM = DataManager;

constexpr int kGiftCodeTouches = 150;     // touches before the gift-code entry opens
constexpr int kGiftCodeTouchesDev = 10;  // with the development configuration

}  // namespace

void LoginScene::Start() {
    // Whatever is set up when something fails stays as it is.
    try {
        action = this;
        // The caption animation's first step already reads the login texts.
        DM::Instance().LocalStaticLoadDataForLogin();
        StartCoroutine(LoadingTextAni());
        CheckLanguage();
        BaseUIAnimation::SetLanguageFont("Login_Play", T_Login_Play.get(), "", false, true);
        if (eng::Node* start = StartBtn.get()) {
            auto* button = start->GetComponent<eng::Button>();
            if (!button) button = start->AddComponent<eng::Button>();
            // The handler holds a reference and tests it before use, so a click that arrives after
            // this component is gone does nothing.
            button->onClick = [self = eng::Ref<LoginScene>(this)] {
                if (self) self->PlayGame();
            };
        }
        if (LoadingSceneUI* loading = LoadingSceneUI::action.get()) loading->BindCamera(LoginSceneCamera.get());
        StartCoroutine(AsyncLoading());
    } catch (const ContentError& e) {
        // A broken login table is a broken install, not a detail to drop: say so.
        InitGame::StopStartUp(e);
    } catch (...) {
    }
}

void LoginScene::Update() {
    // The count is static, so it carries over when the screen is opened again. The comparison is
    // strict: with a limit of 10 the eleventh press opens the panel, and the count then starts
    // again from 0.
    if (eng::Input::GetMouseButtonDown(0)) {
        const int limit = DM::Instance().bInitDevConfig2 ? kGiftCodeTouchesDev : kGiftCodeTouches;
        if (++ICdkey > limit) {
            ICdkey = 0;
            UI::Instance().OpenPanel(UIPanelType::cdkeyUI);
        }
    }
}

eng::Routine LoginScene::LoadingTextAni() {
    // The dots run 0, 1, 2, 3 and back to 0, one step each half second, so a full round takes two
    // seconds. The end flag is read only between waits, which means the routine may outlast it by
    // up to half a second. The text control is looked up anew on each pass because it may vanish
    // during a wait.
    for (int dots = 0; !isLoadingEnd; dots = (dots + 1) % 4) {
        if (eng::Text* text = loadingText.get())
            text->text = BaseUIAnimation::LanguageText("Loading", "", true) + std::string(static_cast<std::size_t>(dots), '.');
        co_await eng::WaitForSeconds(0.5f);
    }
}

const char* LoginScene::SceneName(EnumSceneType target) {
    return target == EnumSceneType::GameScene ? "GameScene" : "MapScene";
}

// For a new player the stored value is 0, so `firstRun_` becomes 1 and the store is then set to 1.
// A second call skips the read and still answers GameScene; reading again would find 1 and answer
// MapScene. Only the decision is cached: the writes below it run on each call, so they must stay
// harmless when repeated.
EnumSceneType LoginScene::FirstRunTarget() {
    if (firstRun_ < 0) firstRun_ = DM::GetUserDataI("DB_FirstLoginGame") == 0 ? 1 : 0;
    if (!firstRun_) {
        DM::Instance().bLoginGame = true;
        if (InitGame::bChinaVersion) OneDayOneSigninUI();
        DM::SaveUserDate("DB_FirstLoginMap", 1);
        return EnumSceneType::MapScene;
    }
    LevelManager& level = LevelManager::Instance();
    level.iNowSelectLevelIndex = 1;
    level.bLoadOver = false;
    DM::SaveUserDate("DB_FirstLoginGame", 1);
    DM::SaveUserDate("DB_ThisLoginEnterGame", 0);
    return EnumSceneType::GameScene;
}

eng::Routine LoginScene::AsyncLoading() {
    DataManager::iFirstLoginGameLoadCloud = DM::GetUserDataI("DB_FirstLoginGameLoadCloud");
    const EnumSceneType target = FirstRunTarget();
    DM::Instance().ChangeSceneType = static_cast<int>(target);
    operation = eng::SceneManager::LoadSceneAsync(SceneName(target));
    // Held back here so that the scene cannot open before the bar has reached 100; the end of this
    // routine or GoGame lets it through.
    operation->allowSceneActivation = false;

    // The bar follows the load one step a frame and waits at 90 % of the load,
    // where the engine holds a load whose activation is held back.
    while (operation->progress < 0.9f) {
        // With the bar at 30 and a progress of 0.5, the target becomes 50 and the inner loop takes
        // 20 frames, one percent each. Progress is read again only after the bar has caught up and
        // the short wait is over. The bar moves only upwards.
        toProgress = static_cast<int>(operation->progress * 100);
        while (displayProgress < toProgress) {
            SetLoadingPercentage(++displayProgress);
            co_await eng::NextFrame();
        }
        co_await eng::WaitForSeconds(0.1f);
    }
    // Covers whatever is left. If the load was already at 90 % on the first check, the loop above
    // never ran and the whole climb from 0 to 100 happens here, over 100 frames.
    toProgress = 100;
    while (displayProgress < toProgress) {
        SetLoadingPercentage(++displayProgress);
        co_await eng::NextFrame();
    }
    // A player asked whether to leave answers before the next screen takes the question away.
    for (UI* panels; (panels = UI::TryInstance()) && panels->GetPanelCount() > 0 && panels->GetTopPanelType() == UIPanelType::ExitUI;)
        co_await eng::NextFrame();
    // Ends the caption routine at its next check.
    isLoadingEnd = true;
    operation->allowSceneActivation = true;
}

// A percentage of 57 gives a fill of 0.57 and the text "57%". Either control may be missing
// without affecting the other.
void LoginScene::SetLoadingPercentage(int percentage) {
    if (eng::Image* bar = loadingimg.get()) bar->fillAmount = static_cast<float>(percentage) / 100.f;
    if (eng::Text* number = loadingNum.get()) number->text = std::to_string(percentage) + "%";
}

// A click is dropped, not queued, until start-up has set both its object and its flag and buttons
// accept clicks. The scene change itself is left to PlayGameLater, so that the button animation
// can finish first.
void LoginScene::PlayGame() {
    if (!InitGame::Action || !InitGame::bStartFlag || !BaseUIAnimation::bClickButton) return;
    BaseUIAnimation::ClickButton(StartBtn.get());
    if (DM::GetUserDataI("DB_InitFistLoginAd1") == 0) DM::SaveUserDate("DB_InitFistLoginAd1", 1);
    StartCoroutine(PlayGameLater());
}

eng::Routine LoginScene::PlayGameLater() {
    co_await eng::WaitForSeconds(BaseUIAnimation::btnAnimationTime);
    BaseUIAnimation::PlaySound("ButtonClick");
    if (LevelManager::bWwwDataFlag) {
        co_await eng::WaitForSeconds(2);
        SceneManagers::Instance().ChangeScene(EnumSceneType::MapScene);
        co_return;
    }
    GoGame();
}

void LoginScene::GoGame() {
    // This must come before FirstRunTarget, which writes 1 to the same key for a returning player.
    // The 0 therefore lasts only for a new player.
    DM::SaveUserDate("DB_FirstLoginMap", 0);
    const EnumSceneType target = FirstRunTarget();
    DM::Instance().ChangeSceneType = static_cast<int>(target);
    isLoadingEnd = true;
    // The background load already goes to the same scene: it is let through now,
    // so the two ways out of this screen cannot both switch.
    if (operation) {
        operation->allowSceneActivation = true;
        return;
    }
    // Reached when no background load exists, for example when Start failed after binding the
    // button but before starting the load.
    eng::SceneManager::LoadScene(SceneName(target));
}

// The day is part of the key, so a new day starts with an unset key and asks for the automatic
// sign-in once. FirstRunTarget may call this twice in one start; the second call finds 1 and
// leaves the request as it is.
void LoginScene::OneDayOneSigninUI() {
    const std::string key = "DB_ToDayFirstLogin" + Util::GetNowTime_Day();
    if (DM::GetUserDataI(key) == 0) DM::SaveUserDate("ToDayAutoSingnin", 1);
    DM::SaveUserDate(key, 1);
}

// Both halves can run in one start: a stored name is applied first, and if `DB_FirstLanguage2` is
// not yet 1, a mapped device language then replaces it. The flag is written before the lookup, so
// a device language without a name is not tried again on the next start.
void LoginScene::CheckLanguage() {
    if (const std::string stored = DM::GetUserDataS("DB_Language"); !stored.empty()) {
        BaseUIAnimation::Language = stored;
        LoadLanguage();
    }
    if (DM::GetUserDataI("DB_FirstLanguage2") == 1) return;
    DM::SaveUserDate("DB_FirstLanguage2", 1);
    if (const auto name = DeviceLanguageName(eng::Application::systemLanguage)) SetLang(*name);
}

void LoginScene::LoadLanguage() {
    if (const auto type = BaseUIAnimation::LanguageTypeOf(BaseUIAnimation::Language)) BaseUIAnimation::LanguageTp = *type;
}

// A name without a type falls back to English as the type, while `Language` still keeps the name
// it was given.
void LoginScene::SetLang(const std::string& sLanguage) {
    BaseUIAnimation::LanguageTp = BaseUIAnimation::LanguageTypeOf(sLanguage).value_or(LanguageType::English);
    BaseUIAnimation::Language = sLanguage;
}

// The result is a name for SetLang, in some cases a full word and in others a short code. An empty
// result makes CheckLanguage leave the current language alone.
std::optional<std::string> LoginScene::DeviceLanguageName(eng::SystemLanguage language) {
    using L = eng::SystemLanguage;
    switch (language) {
        case L::Afrikaans: return "af";
        case L::Arabic: return "ar";
        case L::Basque: return "eu";
        case L::Belarusian: return "be";
        case L::Bulgarian: return "bg";
        case L::Catalan: return "ca";
        case L::Chinese:
        case L::ChineseSimplified: return "Simplified_Chinese";
        case L::Czech: return "cs";
        case L::Danish: return "da";
        case L::Dutch: return "nl";
        // An unknown device language counts as English, unlike the group at the end, which gives
        // no name.
        case L::English:
        case L::Unknown: return "English";
        case L::Estonian: return "et";
        case L::Faroese: return "fo";
        case L::Finnish: return "fu";
        case L::French: return "French";
        case L::German: return "German";
        case L::Greek: return "el";
        case L::Hebrew: return "he";
        case L::Hungarian: return "hu";
        case L::Icelandic: return "is";
        case L::Indonesian: return "id";
        case L::Italian: return "it";
        case L::Japanese: return "Japanese";
        case L::Korean: return "Korean";
        case L::Latvian: return "lv";
        case L::Lithuanian: return "lt";
        case L::Norwegian: return "nn";
        case L::Polish: return "pl";
        case L::Romanian: return "ro";
        case L::SerboCroatian: return "sr";
        case L::Slovak: return "sk";
        case L::Slovenian: return "sl";
        case L::Swedish: return "sv";
        case L::Turkish: return "tr";
        case L::Ukrainian: return "uk";
        case L::Vietnamese: return "vi";
        case L::ChineseTraditional: return "Traditional_Chinese";
        case L::Portuguese:
        case L::Russian:
        case L::Spanish:
        case L::Thai: return std::nullopt;
    }
    // Catches a value that matches no case, since the switch has no default.
    return std::nullopt;
}
