#pragma once
#include <utility>
#include <vector>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/DDOLSingleton.h"
#include "app/EnumUIType.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Node;
class Text;
class RichText;
}  // namespace eng
class BaseUI;
struct ConfigTable;

// The languages the game knows, as the language choice stores them.
enum class LanguageType : std::int32_t {
    English = 0,
    Simplified_Chinese = 1,
    Simplified_French = 2,
    Simplified_German = 3,
    Simplified_Japanese = 4,
    Simplified_Korean = 5,
    Simplified_Spanish = 6,
    Simplified_Portuguese = 7,
    Simplified_Russian = 8,
    Simplified_Thai = 9,
    Traditional_Chinese = 10,
};

// Calls from the window and panel framework into screens and systems that live
// only in some scenes (map, level, flower game) or arrive with later features.
// Each call is skipped while its slot is unset; an unset question reads false.
struct UIHooks {
    std::function<void(const std::string& key)> playNow;  // sound effect by key
    std::function<void()> CameraBlurOff;                   // the main camera's full-screen blur
    std::function<void(const std::string& name)> OpenAndClickBtn;  // analytics: a panel opened
    // Map screen
    std::function<void()> ResInvitationObj;
    std::function<void()> ResDoubleClick;
    std::function<void()> FoldCornerMenus;  // the two folding corner menus
    std::function<void()> ResSev7Login;     // the seven-day sign-in button
    std::function<void()> ResNewTaskBadge;  // the beginner-task badge
    std::function<bool()> SettingPanelUIOpen;  // the settings screen is showing
    // Screens that show captions re-caption themselves after a language choice.
    std::function<void()> ResBtn;                   // the settings screen's buttons
    std::function<void()> ClearSettingPanelUIOpen;  // the settings screen's open flag
    std::function<void()> ResMapLanguage;           // the map: lives, star-chest bar, map name
    std::function<void()> ResSettingsLanguage;      // the settings panel
    std::function<void()> ResLevelButtonsLanguage;  // the map's level buttons
    // Level scene
    std::function<bool()> GameUIExists;  // the level screen exists
    std::function<void()> BossReward;
    std::function<void()> WinFallBubble;
    std::function<void()> UnlockRightPanel;
    std::function<void()> InitUserSkillAni;
    std::function<void()> initGuide;
    std::function<void()> nextGuide;
    std::function<void()> AddFailure;  // one more failure on this level
    // Flower mini-game
    std::function<void(int)> AddJianKangDu;
    std::function<void()> HuaShopGuide6;
    std::function<bool()> bOpenHuaUI;
    // Scene switch by scene type value
    std::function<void(int sceneType)> ChangeScene;

    // The start-up node's build switches, at their fixed values.
    bool bChinaVersion = true;
    bool bEnios = true;
    bool bCloseLBForEnIos = true;
    bool bHideSign7Task = false;
};

// Shared screen helpers: the open and close animations of windows, the close
// continuation that decides what comes after a window, and the shared button
// debounce. The one instance lives on the persistent node, so its routines
// outlive the windows that start them.
class BaseUIAnimation : public DDOLSingleton<BaseUIAnimation> {
public:
    static inline UIHooks hooks;

    // A button is being held; every gated window open clears it.
    static inline bool bbtnDown = false;
    // The shared debounce: false for 0.5 s after ClickButton.
    static inline bool bClickButton = true;
    static constexpr float btnAnimationTime = 0.03f;

    static void PlaySound(const std::string& key);

    // ---- Captions ---------------------------------------------------------
    // The language column of the styled captions and of direct lookups.
    static inline std::string Language = "English";
    static inline LanguageType LanguageTp = LanguageType::English;

    // The caption of `key` from the English column ("<BR>" a line break, "|" a
    // comma, "LEVELID" the value given). A key missing from its table is logged
    // once and reads as the key itself, so the gap shows on screen.
    static std::string LanguageText(const std::string& key, const std::string& LEVELID = "", bool isLoginData = false);
    // Fills a plain caption; with isMaxFont the key's style row sets its size,
    // gradient and outline, and the caption takes the size of its text.
    // An empty key leaves the caption as it is.
    static void SetLanguageFont(const std::string& key, eng::Text* text, const std::string& LEVELID = "", bool isMaxFont = false,
                                bool isLoginData = false);
    // Fills a styled caption from the current language's column, always styled.
    static void SetLanguageFont(const std::string& key, eng::RichText* text, const std::string& LEVELID = "");
    // The English text of `key` in the main table.
    static std::string GetLanguage(const std::string& key);
    // Back to English, stored.
    static void LoadLanguage();
    // The language type of a language name ("French" -> 2); none for an unknown name.
    static std::optional<LanguageType> LanguageTypeOf(const std::string& name);

    // Window open: "mask" shown, "Panel" dropped in from above with a small overshoot.
    static void StartAnimation(eng::Node* root);
    // Window close: "Panel" leaves, the close continuation starts, "mask" goes.
    static void ReleaseAnimation(BaseUI& window, bool bDouble, bool bOpenOther);
    // The press bounce on a button, and the debounce that follows it.
    static void ClickButton(eng::Node* obj);

    // The reward display: the prize's picture and amount pop up over obj, then
    // fly to the counter that shows that prize on this screen (or rise and fade
    // where there is none) and go.
    static void ShowProp(eng::Node* obj, int kind, int num);
    // Several prizes in one display, side by side.
    static void ShowProps(eng::Node* obj, const std::vector<std::pair<int, int>>& prizes);
    // The counter a group of prizes flies to ("gold", "gb", "lives", "skill").
    static void SetPropTarget(const std::string& group, eng::Node* counter);
    static std::string PropGroup(int kind);

    // The lives offer: whether it shows now in place of the start screen
    // (btype: asked right after an unlock, when it never shows at 0 lives);
    // when it shows, its 72-hour rest starts.
    static bool BuyLiveSale(bool btype);
    // True while the offer rests after it last showed.
    static bool BuyLiveSaleTime();
    // Records that the offer showed now (b false) or lifts its rest (b true).
    static void SetShowTime(bool b);
    static constexpr int kLiveSaleRest = 259200;

    // Closes the window by type once its animation has played, then opens what
    // comes next (a window, a panel or a scene).
    eng::Routine IEEnd(EnumUIType type, bool bDouble, bool bOpenOther);

private:
    static void ShowPropAt(eng::Node* obj, int kind, int num, float dx);
    eng::Routine ReleaseClickButton();
    static inline std::map<std::string, eng::Ref<eng::Node>> propTargets_;
};
