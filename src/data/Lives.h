#pragma once

#include "engine/Singleton.h"

// The lives rules over the three lives keys of the progress store. Level play
// reaches them through LevelManager's names for them; the store's lives
// purchase reaches them here, below level play.
class Lives : public eng::Singleton<Lives> {
    friend class eng::Singleton<Lives>;

public:
    // Spends the life a level start needs; free while unlimited lives run.
    void CutLove();
    // Gives iCount lives on top of those held and pulls the full moment in.
    void AddLove(int iCount);
    // The refill rule of every lives display: recomputes the lives held from
    // the full moment and the clock; returns the seconds to the next life (0 when full).
    int CalcLoveTime();
    // Lives follow the clock forwards only: when it reads earlier than it did,
    // the full moment and the end of an unlimited period move back as far, so
    // a clock turned back neither brings lives nor takes them. Every lives rule
    // runs it first.
    void FollowClock();
    static constexpr int kClockNote = 60;
    // The lives a level start counts: the most while unlimited lives run, else those held.
    int EffectiveLove() const;
    int ResTime = 1800;  // seconds to refill one life

private:
    Lives() = default;
};
