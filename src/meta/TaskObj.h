#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

// One row of the task window: a task of the day with its progress and prize;
// its button claims a finished task once, or leads to where the task is done.
class TaskObj : public eng::Component {
public:
    eng::Ref<eng::Text> Title, Remark, ProgressText, Count, BtnText;
    eng::Ref<eng::Image> Bar, Icon, Btn;

    int row = 0;  // n of the table row "task" + n
    int taskCount = 0;
    int progress = 0;
    bool finished = false;

    // Shows row n for the network day `day`; false (and the item removes itself) when claimed that day.
    bool Init(int n, const std::string& day);
    void OnBtn();

    // Grants row n's prize for `day` once; false when it was claimed already.
    static bool Claim(int n, const std::string& day);
    // "DB_TaskOver" + row + day.
    static std::string OverKey(int n, const std::string& day);

private:
    std::string day_;
    bool claimed_ = false;
};
