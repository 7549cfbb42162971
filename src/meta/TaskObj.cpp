/*
 * Shows one daily task with its progress and prize, and lets a finished one be claimed. Init fills
 * the row from the task table and the counts in UserManager, and keeps the result in finished.
 * OnBtn later acts on that: an unfinished task follows its link, a finished one goes through Claim
 * and the row is then removed. A mark per task and day in the user data stops a second claim.
 */
#include "meta/TaskObj.h"

#include <algorithm>

#include "app/BaseUIAnimation.h"
#include "data/DataManager.h"
#include "data/UserManager.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaPay.h"
#include "meta/DayTaskUI.h"
#include "meta/MapUI.h"

namespace {

using DM = DataManager;

std::string Key(int n) { return "task" + std::to_string(n); }

}  // namespace

// Task 3 with the day "20240309" gives "DB_TaskOver320240309", so the same task opens again under
// another day.
std::string TaskObj::OverKey(int n, const std::string& day) { return "DB_TaskOver" + std::to_string(n) + day; }

bool TaskObj::Claim(int n, const std::string& day) {
    // Looks at the mark alone, not at the progress; OnBtn tests finished before it calls.
    if (DM::GetUserDataI(OverKey(n, day)) > 0) return false;
    // The claim mark and the prize go in the same store write.
    DM::SaveUserDate(OverKey(n, day), 1);
    const ConfigTable& t = DataManager::Instance().dDataTaskList;
    ChinaPay::addRewardAll(::CellInt(t, Key(n), "Rid"), ::CellInt(t, Key(n), "Rcount"), nullptr, false, "free", "task", "0");
    return true;
}

bool TaskObj::Init(int n, const std::string& day) {
    row = n;
    day_ = day;
    if (DM::GetUserDataI(OverKey(n, day)) > 0) {
        // A claimed task removes its own node, and false tells the caller not to go on using the
        // row.
        eng::Destroy(node());
        return false;
    }
    const ConfigTable& t = DataManager::Instance().dDataTaskList;
    taskCount = ::CellInt(t, Key(n), "taskCount");
    progress = UserManager::Instance().GetTaskCount(::Cell(t, Key(n), "Type"));
    finished = progress >= taskCount;
    std::string remark = ::Cell(t, Key(n), "taskremark");
    // Only the first "%s" is filled in; a remark without one stays as it is.
    if (const size_t at = remark.find("%s"); at != std::string::npos) remark.replace(at, 2, std::to_string(taskCount));
    if (eng::Text* x = Title.get()) x->text = ::Cell(t, Key(n), "name");
    if (eng::Text* x = Remark.get()) x->text = remark;
    // Progress is capped for display: 7 of 5 reads "5/5".
    if (eng::Text* x = ProgressText.get()) x->text = std::to_string(std::min(progress, taskCount)) + "/" + std::to_string(taskCount);
    // A count of zero shows a full bar instead of dividing by zero, which fits finished being true
    // for it.
    if (eng::Image* b = Bar.get()) b->fillAmount = taskCount > 0 ? std::min(1.f, static_cast<float>(progress) / static_cast<float>(taskCount)) : 1.f;
    if (eng::Image* i = Icon.get()) i->sprite = eng::Resources::LoadSprite(ChinaPay::IconOf(::CellInt(t, Key(n), "Rid")));
    if (eng::Text* x = Count.get()) x->text = "x" + std::to_string(::CellInt(t, Key(n), "Rcount"));
    const std::string link = ::Cell(t, Key(n), "link");
    const bool leads = link == "OpenUI" || link == "Shop2";
    if (eng::Text* x = BtnText.get()) x->text = GameUI::Caption(finished ? "TaskClaim" : "TaskGo");
    if (eng::Image* b = Btn.get()) {
        b->sprite = eng::Resources::LoadSprite(finished ? "Art/ui/button_green" : leads ? "Art/ui/button_blue" : "Art/ui/button_grey");
        // An unfinished task whose link is neither of the two has nowhere to lead, so its button
        // is hidden.
        b->node()->SetActive(finished || leads);
    }
    return true;
}

void TaskObj::OnBtn() {
    if (claimed_) return;
    const ConfigTable& t = DataManager::Instance().dDataTaskList;
    if (!finished) {
        DayTaskUI::FollowLink(::Cell(t, Key(row), "link"));
        return;
    }
    // The mark is tested again in the store, so a task claimed elsewhere since Init gives nothing
    // here.
    if (!Claim(row, day_)) return;
    claimed_ = true;
    BaseUIAnimation::ShowProp(Icon ? Icon->node() : node(), ::CellInt(t, Key(row), "Rid"), ::CellInt(t, Key(row), "Rcount"));
    if (MapUI* map = MapUI::action.get()) {
        map->LoadGold(true);
        map->LoadLove();
    }
    // The window is told before the node is destroyed, while the pointer it gets still refers to a
    // live row.
    if (DayTaskUI* w = DayTaskUI::action.get()) w->Claimed(this);
    eng::Destroy(node());
}
