/*
 * Draws the day's tasks, stores them as row numbers under a key that ends in the day, and lists
 * the ones still open. OnStart takes the rows from TodayList and makes a TaskObj for each; Place
 * stacks those that Init accepted, and Claimed drops one and stacks the rest again. AnyToClaim
 * reads the same stored text but does not draw, so asking it leaves both the list and the random
 * stream alone.
 */
#include "meta/DayTaskUI.h"

#include <algorithm>

#include "app/BaseUIAnimation.h"
#include "app/BtnAnimationBase.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "data/UserManager.h"
#include "data/Util.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "level/flow/LevelManager.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaShopPanel.h"
#include "meta/TaskObj.h"

namespace {

using DM = DataManager;

std::string Key(int n) { return "task" + std::to_string(n); }

}  // namespace

std::vector<int> DayTaskUI::DrawList(const ConfigTable& t) {
    // Blank lines read as rows of an empty key; only the task rows count.
    const int rows = static_cast<int>(std::count_if(t.keys.begin(), t.keys.end(), [](const std::string& k) { return k.rfind("task", 0) == 0; }));
    // The count also serves as the last row number, so the table has to number its tasks from
    // task1 without gaps.
    std::vector<int> pool10, pool1;
    for (int n = 1; n <= rows; ++n) {
        const int level = ::CellInt(t, Key(n), "level");
        if (level == 10) pool10.push_back(n);
        if (level == 1) pool1.push_back(n);
    }
    std::vector<int> list;
    for (const std::vector<int>* pool : {&pool10, &pool1})
        if (!pool->empty()) list.push_back((*pool)[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool->size())))]);
    // Repeats are thrown away and drawn again. The cap ends the loop when the table has fewer
    // distinct IDs than kTasks, and the list then stays shorter.
    for (int draw = 0; draw < kMostDraws && static_cast<int>(list.size()) < kTasks && rows > 0; ++draw) {
        const int n = eng::Random::Range(1, rows + 1);
        const std::string id = ::Cell(t, Key(n), "ID");
        const bool taken = std::any_of(list.begin(), list.end(), [&](int m) { return m == n || ::Cell(t, Key(m), "ID") == id; });
        if (!taken) list.push_back(n);
    }
    return list;
}

// A number counts only when a comma follows it: "3,7," gives 3 and 7, but "3,7" gives just 3.
// Pieces that ParseInt refuses are skipped.
std::vector<int> DayTaskUI::ParseList(const std::string& text) {
    std::vector<int> out;
    size_t from = 0;
    for (size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1) {
        int n = 0;
        if (ParseInt(text.substr(from, comma - from), n)) out.push_back(n);
    }
    return out;
}

std::vector<int> DayTaskUI::TodayList() {
    const std::string key = "DB_TaskList" + Util::getInterNetTime();
    const std::string stored = DM::GetUserDataS(key);
    // The shortest real list is two characters, such as "4,", so anything shorter means nothing
    // has been drawn yet.
    if (stored.size() > 1) return ParseList(stored);
    const std::vector<int> list = DrawList(DataManager::Instance().dDataTaskList);
    std::string text;
    // The comma after the last number is needed, because ParseList drops a number without one.
    for (int n : list) text += std::to_string(n) + ",";
    DM::SaveUserDate(key, text);
    return list;
}

bool DayTaskUI::AnyToClaim() {
    const std::string day = Util::getInterNetTime();
    const std::string stored = DM::GetUserDataS("DB_TaskList" + day);
    if (stored.size() <= 1) return true;
    const ConfigTable& t = DataManager::Instance().dDataTaskList;
    const UserManager& user = UserManager::Instance();
    // A task counts here while its claim mark is 0 and its progress has reached taskCount: 3 of 3
    // does, 2 of 3 does not.
    for (int n : ParseList(stored))
        if (DM::GetUserDataI(TaskObj::OverKey(n, day)) == 0 &&
            user.GetTaskCount(::Cell(t, Key(n), "Type")) >= ::CellInt(t, Key(n), "taskCount"))
            return true;
    return false;
}

void DayTaskUI::OnStart() {
    action = eng::Ref<DayTaskUI>(this);
    if (eng::Text* t = Title.get()) t->text = GameUI::Caption("DayTaskTitle");
    const eng::Ref<DayTaskUI> self(this);
    if (eng::Node* b = CloseBtn.get()) BtnAnimationBase::Add(b, NewBtnType::NONE, [self] { if (self) self->Close(); });
    const std::string day = Util::getInterNetTime();
    items_.clear();
    for (int n : TodayList()) {
        eng::Node* item = Items ? eng::Resources::Instantiate(kItemTemplate, Items.get()) : nullptr;
        if (!item) break;
        item->name = "Task" + std::to_string(n);
        item->SetActive(true);
        auto* obj = item->GetComponent<TaskObj>();
        // An item that Init turns down stays out of items_, so it takes up no row.
        if (obj->Init(n, day)) items_.emplace_back(obj);
    }
    Place();
}

void DayTaskUI::Place() {
    std::erase_if(items_, [](const eng::Ref<TaskObj>& i) { return !i; });
    // Rows go down from 250 in steps of 135: 250, 115, -20 and so on. After a claim the later rows
    // move up to close the gap.
    for (size_t k = 0; k < items_.size(); ++k) items_[k]->node()->SetLocalPosition({0, 250.f - 135.f * static_cast<float>(k), 0});
    if (eng::Text* e = Empty.get()) {
        e->node()->SetActive(items_.empty());
        e->text = GameUI::Caption("DayTaskDone");
    }
}

void DayTaskUI::Claimed(TaskObj* item) {
    std::erase_if(items_, [item](const eng::Ref<TaskObj>& i) { return i.get() == item; });
    Place();
}

void DayTaskUI::Close() {
    // A second tap during the closing animation must not start that animation again.
    if (state() == EnumObjectState::Closing) return;
    BaseUIAnimation::ReleaseAnimation(*this, false, false);
}

void DayTaskUI::FollowLink(const std::string& link) {
    // An unknown link returns before the window is closed, so the player stays on the task list.
    if (link != "OpenUI" && link != "Shop2") return;
    if (DayTaskUI* w = action.get()) w->Close();
    if (link == "OpenUI") {
        // The level has to be chosen before the panel opens: with 12 as the stored passed level,
        // it is 13.
        LevelManager::Instance().iNowSelectLevelIndex = DM::GetUserDataI("DB_iNowPassLevelID") + 1;
        UI::OpenPanelIfBuilt(UIPanelType::Play);
    } else {
        ChinaShopPanel::OpenOnPage(ChinaShopPanel::Page::daoju);
    }
}
