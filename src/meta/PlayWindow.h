#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class CanvasGroup;
class Node;
class Text;
}  // namespace eng
class PlaySkillSelect;

// The level start window of the menu scene: it pops up over the level list
// with the level, the hint and the four slots, and leaves through the loading
// overlay into the level.
class PlayWindow : public eng::Component {
public:
    static inline eng::Ref<PlayWindow> instance;

    eng::Ref<eng::Text> levelTxt;
    eng::Ref<eng::CanvasGroup> Popup;
    eng::Ref<eng::Node> SelectSkillFather, ArrowGuide;
    std::vector<eng::Ref<PlaySkillSelect>> skills;
    int levelNumber = 0, levelNumb = 0;
    int ClickGuide = 0;
    bool bLoveFly = false;
    bool isChangeScene = false;
    bool boostersIsSeted = false;

    void Awake() override;
    void Update() override;

    void show(int level);
    // With exit the level starts through the loading overlay; without it the window just hides.
    void hide(bool exit);
    void LoadSelectSkill();
    // The start button: with a life to spend the window leaves for the level.
    void StartLevel();

private:
    eng::Routine Leave();
};
