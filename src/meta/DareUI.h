#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/BaseUI.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

class PlaySkillSelect;

// The daily dare's start window (window type DareUI): four challenge levels
// drawn at random, played back to back on the moves of the first, two runs a
// day, the first free and the second for gold. The rules of a run's start,
// its replay and its rewards live here too, for the map button and for the
// run's win and loss windows.
class DareUI : public BaseUI {
public:
    static inline eng::Ref<DareUI> action;
    static constexpr int kPrice = 50;
    static constexpr int kRunsADay = 2;
    static constexpr int kRunLength = 4;
    static constexpr int kPoolSize = 14;

    eng::Ref<eng::Text> Title, Remark, TriesLabel, TriesText, PlayText, PriceText;
    eng::Ref<eng::Node> PriceNode, PlayBtn, CloseBtn, SelectSkillFather;
    std::vector<eng::Ref<PlaySkillSelect>> skills;

    EnumUIType GetUIType() const override { return EnumUIType::DareUI; }
    void OnStart() override;
    void ClickPlay();
    void Close();

    // Runs started today, read from the store again (the day may have turned
    // since start-up), and kept in the data manager.
    static int RunsToday();
    // What the windows show: the runs left today, "n/2".
    static std::string TriesLeft();
    // Four different pool entries, 1 to 14, in play order.
    static std::vector<int> DrawLevels();
    // A run starts: the draw, the count of today's runs, the first level chosen.
    // Does not change scene (the caller does, or the command line starts there).
    static void BeginRun();
    // The play button: the second run of a day costs gold, and short of it the gold
    // shop opens with this window behind it while `from` closes. True when a run
    // started (the game scene is on its way).
    static bool StartRun(BaseUI& from);
    // The result windows' button: after the day's last run, back to the map; else
    // another run, paid.
    static void Replay(BaseUI& from);

    struct Reward {
        int kind, num;
    };
    // What a run's end pays: the win window after the fourth level, the loss
    // window after a failed one, by the levels won. Boosters are drawn here.
    static std::vector<Reward> Rewards(bool win, int won);
    // Grants the run's rewards and lays them out together in `row`; the run is
    // over, so it is no longer kept.
    static void GrantRewards(bool win, eng::Node* row);
    // What the run's win and loss windows show and do alike.
    struct ResultView {
        eng::Ref<eng::Text> Title, Remark, LevelsText, TriesLabel, TriesText, ButtonText, PriceText;
        eng::Ref<eng::Node> RewardRow, PriceNode, ReplayBtn, CloseBtn;
    };
    // Fills a result window as it opens and grants the rewards; its button replays
    // (Replay), its corner goes back to the map; only the first tap of either counts.
    static void OpenResult(BaseUI& window, bool win, const ResultView& view);
    // A run still kept when the map starts was left half-way (the game closed, or
    // the level left): it ends as a loss, and its loss window opens. True when it did.
    static bool EndLeftRun();
    // The map's dare button: nothing during a forced tutorial step, gone after the
    // day's last run, else the start window.
    static void ClickMapButton(eng::Node* button);

private:
    bool bStarted_ = false;
};
