#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

// The win banner ("Windows/PreWin"): its letters drop in one by one with a
// punch, the remaining bubbles are let go, the letters shrink away and the
// banner removes itself.
class TipWinPanel : public eng::Component {
public:
    std::string fx_completeObj;  // the effect template played under the banner; empty: none
    std::vector<eng::Ref<eng::Node>> Characters;  // one per letter, in the order they drop

    void Start() override;

protected:
    // The last letter has started to drop.
    virtual void LettersIn();
    // The last letter has shrunk away.
    virtual void LettersOut() {}

private:
    eng::Routine Play();
};

// The fail banner ("Windows/PreFail"): the same letters, without the effect and
// without letting the board go; it ends by opening the lose panel.
class TipFailPanel : public TipWinPanel {
protected:
    void LettersIn() override {}
    void LettersOut() override;
};
