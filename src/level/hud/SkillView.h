#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Render.h"

namespace eng {
class Image;
class Text;
}  // namespace eng


// One of the three in-level booster buttons of the HUD: it turns the front
// launcher bubble into the booster's kind, or asks for a purchase when none is
// held. A tutorial level gives its button one free use.
class SkillView : public eng::Component {
public:
    std::int32_t SkillType = 1;  // the button's place, 1 to 3
    std::int32_t SkillDBID = 4;  // the booster number, SkillType + 3
    std::int32_t iSkillCount = 0;  // shown: held plus a pending free use
    std::int32_t indexyindaoSkillCount = 0;  // 1 while the free use is pending
    bool bindexyindaoSkillCount = true;      // the free use is still to be granted
    bool bloadFx = true;                     // the idle effect is still to be placed

    eng::Ref<eng::Node> ViewCountObj;  // the count badge
    eng::SpritePtr NullSpriteBg, SpriteCountBg;
    eng::Ref<eng::Image> IconSp;
    std::array<eng::SpritePtr, 4> LSkillType;     // icons of buttons 1 to 3, then the locked picture
    std::array<std::string, 3> SkillFxObj;        // idle effect templates of buttons 1 to 3
    eng::Ref<eng::Text> SkillCountText;
    eng::Ref<eng::Node> bag_icon_timelimit;

    // Calls into the tutorial and the store; skipped while unset.
    struct Hooks {
        std::function<void()> usedownSkill;  // tutorial: a booster button was pressed
        std::function<void(bool regional)> OpenBuySkill;  // a booster purchase panel: the regional edition's or the plain one
        std::function<bool()> PurchaseOffered;            // that panel can open; unset: it can
    };
    static inline Hooks hooks;
    static inline bool bChinaVersion = true;  // the start-up node's build switch, at its fixed value

    void LoadSkillType(std::int32_t iType);
    void SetSkillCount(std::int32_t iCount);
    void InitFxObj(std::int32_t iSkillID);
    void SkillClick();

    // The level whose button `type` has one free use.
    static bool FreeUseLevel(int type, int level);
    // Opens a purchase panel once the store has brought its template.
};
