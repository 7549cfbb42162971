#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "level/board/BubbleSpawner.h"
#include "level/shot/ShotPath.h"

// The dotted aim line shown while the player holds the screen: it follows the
// finger from the launcher, bounces off the side walls and stops at the first
// bubble it meets. The three lines of the game differ only in their aim, step,
// reach, dot spacing and length, and in whether they mark the landing cell.
class AimLine : public eng::Component {
public:
    static constexpr int kDots = 30;
    static constexpr int kMaxSteps = 300;
    static constexpr int kPhases = 50;               // the dots creep 0.01 per redraw and repeat every 0.5
    static constexpr float kRedrawInterval = 0.01f;  // seconds of game time
    static constexpr int kCandidateRows = 13;        // rows above the lowest one the line looks at

    eng::Ref<eng::Node> readyBubbleParent;  // the line's origin: the launcher's front slot
    std::string pointer = "pointer";        // template of one dot
    std::array<eng::Ref<eng::Node>, kDots> pointers;
    eng::Vec3 direction;
    std::vector<eng::Ref<eng::Node>> gameobj;  // the bubbles the line can meet, from the bottom row up
    bool isDownAnim = false;   // the last touch has ended (or aims nowhere)
    bool isReadyAnim = false;  // the touch aims and the line is drawn
    std::int32_t colorindex = 0;  // "type" of the bubble the dots show
    std::int32_t index = 0;       // dot phase
    float time = 0;               // game time of the last redraw

    void Start() override;
    void Update() override;
    // One redraw of the line for the touch where it is now, as a held touch makes
    // every 0.01 s; a redraw that has just filled the candidate list draws nothing.
    void Redraw(const BubbleSpawner& board);

protected:
    struct Style {
        float aimOffsetX;  // screen pixels added to the touch
        float stepDivisor; // a march step is the unit aim over this
        float reach;       // touch reach; 0 for the shot's own (wider at the walls)
        int dotEvery;      // steps between dots
        float boundBase;   // without the long line the unfolded x stays within boundBase - offsetStep + 0.6
    };
    using Candidate = TouchIndex::Bubble;

    explicit AimLine(Style style) : style_(style) {}
    virtual bool Blocked() const = 0;  // the variant's frame gate
    // The line ended at the bubble `target` (none when it ended at its bound);
    // `before` is the march point before the last one.
    virtual void OnLineEnd(const BubbleSpawner&, const Candidate*, eng::Vec3 /*before*/) {}
    virtual void HideMarker() {}

private:
    bool CollectCandidates(const BubbleSpawner& board);
    void Draw(const BubbleSpawner& board, eng::Vec3 origin);
    void PaintDots();
    void ShowDot(int i, eng::Vec3 at);
    void HideDots(int from);
    void StopAiming();

    Style style_;
    TouchIndex near_;          // the candidates where they are now, redone every redraw
    std::vector<int> kinds_;  // "attributes" of each entry of gameobj
};

// The line of the main launcher, with the landing marker.
class DrawLine : public AimLine {
public:
    eng::Ref<eng::Node> tipPoint;  // the landing marker

    DrawLine() : AimLine({0, 10, 0, 5, 4.5f}) {}

protected:
    bool Blocked() const override;
    void OnLineEnd(const BubbleSpawner& board, const Candidate* target, eng::Vec3 before) override;
    void HideMarker() override;
};

// The plainer lines: no marker, a dot every long step, a shorter bound.
class PlainAimLine : public AimLine {
protected:
    using AimLine::AimLine;
    bool Blocked() const override;
};

// Aims at a point 300 pixels right of the finger.
class DrawLine1 final : public PlainAimLine {
public:
    DrawLine1() : PlainAimLine({300, 2, 0.38f, 1, 3.6f}) {}
};

class DrawLine2 final : public PlainAimLine {
public:
    DrawLine2() : PlainAimLine({0, 2, 0.38f, 1, 3.6f}) {}
};
