#pragma once
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

// Scrolls the board view. The board stays put and the main camera moves over
// it: down to the lowest bubble row at the start of a level and after every
// fall, up to a removal that happens above the view and back again. The player
// may hurry the opening scroll by holding the screen.
class MapMoveSpawner : public eng::Component {
public:
    static constexpr float kTopY = 0.64f;            // the highest the camera goes: row 0 at the top of the view
    static constexpr float kBelowLowestRow = 0.227f;  // the camera rests this far below the lowest row
    static constexpr float kSlowScroll = 0.69f;      // scrolls up to this far take half a second per unit, longer ones a third
    static constexpr float kChaseOffset = 4;         // a chase stops this far below the removal
    static constexpr float kHurrySpeed = 10;         // units per second, hurried and chasing
    static constexpr float kReturnTime = 0.5f;       // the scroll back after a chase
    static constexpr float kChasePause = 0.5f;       // before that scroll, on top of delayTime
    static constexpr float kElfViewDepth = 5.5f;     // how far above the camera's target an elf counts as in view

    static inline eng::Ref<MapMoveSpawner> Instance;

    bool isMoveEnd = true;  // no scroll is running
    float lineY = std::numeric_limits<float>::max();  // the camera's target height
    bool isQuick = false;   // the player has hurried the opening scroll
    float delayTime = 0;    // extra pause before a chase scrolls back
    bool isHaveElf = false;  // an elf bubble lies within the view
    // The flying elf's cell on a fly level; -1 while there is none. The elf keeps them up to date.
    std::int32_t BubbleFlyObjrow = -1;
    std::int32_t BubbleFlyObjcol = -1;
    std::int32_t lowrow = 0;  // the lowest bubble row the last scroll found

    // Calls into the removal controller, which is not in the scene yet; each is
    // skipped while unset.
    struct Hooks {
        std::function<void()> Playzhizhu;         // the spiders act once the view is still
        std::function<void()> AllowFallCheck;     // sets its isFallBubbleCheck
        std::function<bool()> bwhileturestart;    // the fly-level elf has started its walk
    };
    Hooks hooks;

    void Awake() override;  // publishes Instance early, for components that wire themselves to it when they start
    void Start() override;

    void MoveLevelUp();  // the follow scroll; MoveMap(false)
    // Scrolls to the lowest bubble row; after a chase (isFallBubble) in a fixed
    // time, ending with the fall check allowed.
    void MoveMap(bool isFallBubble);
    // Hurries the opening scroll, once per scene, unless the pointer is on the pause button.
    void quickMove();
    // The node of the first collider under a screen point, or null.
    static eng::Node* TouchChecker(eng::Vec3 mouseposition);
    // Chases a removal at height posY above the view, then scrolls back.
    void MoveCamera(float posY);
    // Seconds a chase to height y takes.
    float GetTime(float y) const;
    void MoveCameraEnd();
    eng::Routine MoveCameraEnd2();
    void MoveEnd();
    void MoveEnd2();

private:
    void ScrollCamera(eng::Node* camera, float y, float duration, void (MapMoveSpawner::*done)());
    bool ElfWalking() const;
    void Playzhizhu();
};
