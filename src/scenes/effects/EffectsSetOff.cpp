/*
 * Waits on a node of its own and sets off chosen bubbles once their frame has come. The component
 * works on a copy of the command line's list, drops each entry once tried, and destroys its node
 * when none is left.
 */
#include <vector>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "scenes/effects/Effects.h"

namespace {

// Sets bubbles off at given frames, so that a picture of a power can be taken at
// a known moment of its effect.
class SetOffs : public eng::Component {
public:
    std::vector<CommandLine::SetOff> due;

    void Update() override {
        for (auto it = due.begin(); it != due.end();) {
            // An entry whose exact frame was passed still goes off at the next update.
            if (eng::Time::frameCount < it->frame) {
                ++it;
                continue;
            }
            SetOff(*it);
            it = due.erase(it);
        }
        if (due.empty()) eng::Destroy(node());
    }

private:
    static void SetOff(const CommandLine::SetOff& s) {
        BubbleSpawner* board = BubbleSpawner::Instance.get();
        eng::Node* n = board && BubbleSpawner::IsValidPos(s.row, s.col) ? board->BubbleArray[s.row][s.col].get() : nullptr;
        BubbleObj* b = n ? n->GetComponent<BubbleObj>() : nullptr;
        // The caller drops the entry after this warning too, so it is not tried again.
        if (!b || b->isRemove) {
            eng::Log::Warn("--set-off: no bubble to set off in row ", s.row, ", column ", s.col, " at frame ", s.frame);
            return;
        }
        // Marks add up and must be set before the removal: "fw" sets two flags, and other letters
        // are ignored.
        for (char m : s.marks) {
            if (m == 'f') b->skillhuo = true;
            if (m == 'w') b->skillmu = true;
            if (m == 'l') b->skilldian = true;
            if (m == 'i') b->skillbing = true;
        }
        b->RemoveBubble(false, 0, false, true);
    }
};

}  // namespace

void ScheduleSetOffs(const CommandLine& cl) {
    if (cl.setOffs.empty()) return;
    eng::Node* n = eng::Node::Create("SetOffs");
    n->AddComponent<SetOffs>()->due = cl.setOffs;
    // Entries may still be waiting when the scene changes.
    eng::SceneManager::DontDestroyOnLoad(n);
}
