#pragma once
#include <string>
#include <vector>

#include "app/BaseUI.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

class TaskObj;
struct ConfigTable;

// The daily task window (window type DayTaskUI): five tasks a day drawn from
// "TaskList" the first time it opens that day, each claimed once.
class DayTaskUI : public BaseUI {
public:
    static inline eng::Ref<DayTaskUI> action;
    static constexpr const char* kItemTemplate = "Prefabs/UI/TaskObj";
    static constexpr int kTasks = 5;
    static constexpr int kMostDraws = 100000;

    eng::Ref<eng::Text> Title, Empty;
    eng::Ref<eng::Node> Items, CloseBtn;

    EnumUIType GetUIType() const override { return EnumUIType::DayTaskUI; }
    void OnStart() override;
    void Close();

    // The day's list: one row from the level-10 pool, one from the level-1
    // pool, then rows of IDs not yet in the list, up to five. Uses the game's random stream.
    static std::vector<int> DrawList(const ConfigTable& t);
    // The stored list of the network day, drawn and stored first when there is none.
    static std::vector<int> TodayList();
    static std::vector<int> ParseList(const std::string& text);
    // Today's list is still to be drawn, or holds a finished task not claimed yet.
    static bool AnyToClaim();
    // Where an unfinished task's button leads: "OpenUI" the next level's start
    // panel, "Shop2" the shop's booster page; anything else nowhere.
    static void FollowLink(const std::string& link);
    // The items' rows after a claim.
    void Claimed(TaskObj* item);

private:
    void Place();
    std::vector<eng::Ref<TaskObj>> items_;
};
