#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UIControls.h"

// The win screen of the level scene: it slides in with fireworks, presents the
// stars, counts the score up (the falling bonus included), records the win and
// goes on to the map with its Next button.
class WinPanmove : public eng::Component {
public:
    static inline eng::Ref<WinPanmove> instance;
    static constexpr const char* kTemplate = "Windows/WinPanmove";

    eng::Ref<eng::Text> levelTxt, scoreTexten;
    eng::Ref<eng::Node> ButtonNext;
    eng::Ref<eng::Node> Movepanel1;  // the sliding panel
    eng::Ref<eng::Node> Start1, Start2, Start3;  // the three stars
    eng::Ref<eng::Node> yanhua1, yanhua2, yanhua3;  // fireworks
    std::string fx_end_star;  // the effect template a star ends with
    int iNowScores = 0;  // the score the text shows

    // The level's win screen, built in the level scene when first asked for, shows the result.
    static void Open();

    // Done when the screen is built, so that it can show its result at once.
    void Awake() override;
    void movepanel();
    // Records the win.
    void winstart();

private:
    void PlayStars();
    void Next();
    eng::Routine StarsLater();
    static eng::Routine FollowScore(eng::Ref<WinPanmove> self);

    bool bNext_ = false;
};
