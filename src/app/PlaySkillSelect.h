#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "app/UIPanelType.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Render.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// One pre-level booster slot of a level start window: the booster's picture,
// how many the player holds (or "+"), and a tick. A tap ticks it, or asks for a
// purchase when none is held; the tick is saved for the level about to start.
class PlaySkillSelect : public eng::Component {
public:
    std::int32_t iSkillType = 1;  // booster 0 to 3
    std::array<eng::SpritePtr, 5> LSkillSprite;  // boosters 0 to 3, then the locked picture
    eng::Ref<eng::Image> SkillSprite;            // the slot's picture
    eng::Ref<eng::Text> SkillCountText;          // the count, or "+"
    eng::Ref<eng::Text> UnSkillRemark;           // why the booster is locked
    eng::Ref<eng::Node> SkillSelect;             // the tick
    eng::Ref<eng::Node> SkillNumberBg;           // the count badge
    eng::Ref<eng::Node> bag_icon_timelimit;      // time-limited stock
    eng::SpritePtr Sp_bag_icon_timelimit;        // its picture in the English iOS edition
    bool bSelect = false;

    // The window that holds the slot; each is skipped while unset.
    struct Hooks {
        std::function<bool()> bLoveFly;                // start was pressed: taps are ignored
        std::function<int&()> ClickGuide;              // the window's booster hint, 0 or 1 to 4
        std::function<void(UIPanelType)> OpenPanel;  // a booster purchase panel
    };
    static inline Hooks hooks;

    void Start() override;
    void SetType(std::int32_t iType);
    void LoadSKillType();
    void LoadSKillCount();
    void LoadSelect();
    void ClickSelectSkill();

    // What the slot offers: the held count plus a tutorial level's free one.
    std::int32_t OfferedCount() const;
};
