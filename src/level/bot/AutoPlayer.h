#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "level/board/BubbleSpawner.h"

class ReadyBubble;

// The built-in player behind --autoplay. Each turn it traces candidate aims with
// the shooter's own path computation (without firing), scores where each lands
// (the group it completes, what then falls, goal elves freed), swaps when the
// other launcher bubble does better, taps a charged barrel when its power shot
// clears clearly more than the plain one, and plays the best aim through the pointer
// as a person would: press, drag, release at screen points. Between levels it
// presses on: Next on the win screen, Try Again on the lose panel, Play on the
// start panel (first the slot a booster hint points at), and the next level's
// button when the map has stood idle; with no life left it waits for one.
class AutoPlayer {
public:
    struct Hooks {
        // The tutorial: what its step waits for the player to touch, or null.
        std::function<eng::Node*()> GuideTarget;
    };
    static inline Hooks hooks;

    // Feeds eng::Input for the coming frame; call once before every frame.
    void BeforeFrame();

    // Nothing on the board, in the score or in the shots changed for this long.
    bool Stuck(float seconds = 60.f) const;
    int shots() const { return shots_; }

    struct Choice {
        bool found = false;
        float value = 0;
        eng::Vec3 screenPoint;  // where to release
    };
    // The best aim for the front launcher bubble with the given kind.
    static Choice Best(const BubbleSpawner& board, const ReadyBubble& shooter, const std::string& key);
    // Every release point of the shooter's fan, `stepsPerDegree` to a degree from the right,
    // whose aim fires: visit(step, screen point, aim direction).
    static void ForEachAim(const ReadyBubble& shooter, int stepsPerDegree,
                           const std::function<void(int, eng::Vec3, eng::Vec3)>& visit);

private:
    struct Landing {
        int step;               // in the fan, as ForEachAim counts
        eng::Vec3 screenPoint;  // where to release
        GridPos cell;           // where the shot lands
    };
    // Where every aim of the shooter's fan lands on the board as it stands; traced again only
    // when the board, the shooter or the fan changed.
    static const std::vector<Landing>& Fan(const BubbleSpawner& board, const ReadyBubble& shooter);

    enum class Phase { Waiting, Pressed, Dragged, Released };
    bool ReadyToShoot(const BubbleSpawner& board) const;
    void WatchProgress(const BubbleSpawner& board);
    bool PressOnwards();
    // Does what a tutorial step asks; true while the tutorial has the turn.
    bool FollowGuide();
    // In-level boosters the player holds (AutoPlayerBoosters.cpp); true when it acted this frame.
    bool Boosters(const BubbleSpawner& board);
    // The touch node of the charged barrel whose power beats `plain` by the most, or null.
    static eng::Node* PayingBarrel(const BubbleSpawner& board, const ReadyBubble& shooter, const Choice& plain);

    Phase phase_ = Phase::Waiting;
    eng::Vec3 target_{};
    eng::Ref<ReadyBubble> fired_;
    int shots_ = 0;
    int swapsThisTurn_ = 0;
    int settleFrames_ = 0;
    std::uint64_t lastState_ = 0;
    double lastChange_ = 0;
    double lastTap_ = -1;
    double idleSince_ = 0;  // when the bot last saw something to press between levels
    static constexpr double kMapIdle = 3;
    eng::Ref<eng::Node> guideTarget_;  // what the tutorial asked to touch, and since when
    double guideSince_ = 0;
    bool wasBetween_ = false;        // on the screens between two levels
    std::uint64_t lastScreen_ = 0;   // which of them
};
