#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UIControls.h"

// The loading overlay ("Windows/Loading") of the menu-scene flow and of a level
// played again: it slides in, counts to 100 % over three seconds while the
// scene loads behind it, lets the scene open and fades away. It lives across
// the switch and removes itself.
class LoadingManager : public eng::Component {
public:
    static constexpr const char* kTemplate = "Windows/Loading";

    eng::Ref<eng::CanvasGroup> cv;  // the overlay, for its slide and alpha
    bool loadingIsComplet = false;  // the count has reached 100
    eng::Ref<eng::Text> loadingTxt;      // the dots
    eng::Ref<eng::Text> loadingCounter;  // "57%"
    eng::Ref<eng::Image> Fill;
    std::string sceneName;
    std::shared_ptr<eng::AsyncOperation> SceneToLoad;

    // The overlay from its template, loading sceneName; null without the template.
    static LoadingManager* Open(const std::string& sceneName);
    void show(const std::string& sceneName);

private:
    eng::Routine Loading();
};
