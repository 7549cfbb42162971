#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/SceneManagers.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/UIControls.h"

// The login screen: its progress bar rises while the first scene loads in the
// background, and the scene opens once the bar shows 100. A returning player
// goes to the map; a new one straight into level 1. The start button switches
// at once, when start-up is done.
class LoginScene : public eng::Component {
public:
    static inline eng::Ref<LoginScene> action;
    // Touches on the login screen; enough of them open the gift-code entry.
    static inline int ICdkey = 0;

    eng::Ref<eng::Node> StartBtn;
    eng::Ref<eng::Camera> LoginSceneCamera;
    eng::Ref<eng::Text> T_Login_Play;
    eng::Ref<eng::Image> loadingimg;  // the bar, by fill amount
    eng::Ref<eng::Text> loadingNum;   // "57%"
    eng::Ref<eng::Text> loadingText;  // "Loading..."
    std::shared_ptr<eng::AsyncOperation> operation;
    int displayProgress = 0;  // what the bar shows, 0..100
    int toProgress = 0;       // what it rises towards
    bool isLoadingEnd = false;

    void Start() override;
    void Update() override;

    // The start button.
    void PlayGame();
    void SetLoadingPercentage(int percentage);
    // The first-run rule, then the switch at once.
    void GoGame();
    // The daily sign-in may open by itself once a day.
    static void OneDayOneSigninUI();
    // The stored language, and on the very first start the device's.
    static void CheckLanguage();
    // The language type of the current language name; an unknown name keeps it.
    static void LoadLanguage();
    // The device's language for this run only: type (0 when unknown) and name.
    static void SetLang(const std::string& sLanguage);
    // The language name a device language maps to; none where the game has no name for it.
    static std::optional<std::string> DeviceLanguageName(eng::SystemLanguage language);

private:
    eng::Routine LoadingTextAni();
    eng::Routine AsyncLoading();
    eng::Routine PlayGameLater();
    // A returning player goes to the map, a new one into level 1. Decided once
    // per start: the automatic load stores the first entry, and the start button
    // must not then take a new player to the map.
    EnumSceneType FirstRunTarget();
    static const char* SceneName(EnumSceneType target);

    int firstRun_ = -1;  // -1 until decided
};
