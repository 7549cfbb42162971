#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/EnumList.h"

// Every panel of the panel stack; the panel path file names them by member name.
// This one list makes the enum and its member names.
#define BG_PANEL_TYPES(X) \
    X(NONE, 0) \
    X(Play, 1) \
    X(yuyanPanel, 2) \
    X(zhencePanel, 3) \
    X(wanfaPanel, 4) \
    X(set1Panel, 5) \
    X(maplistPanel, 6) \
    X(okbuyPanel, 7) \
    X(ChinaShop, 8) \
    X(BuyDaoju, 9) \
    X(WinPanel, 10) \
    X(TipWin, 11) \
    X(Lose, 12) \
    X(TipFail, 13) \
    X(Play2, 14) \
    X(Play3, 15) \
    X(BuyLives, 16) \
    X(SaleAdUI, 17) \
    X(SaleAd2UI, 18) \
    X(SaleAd3UI, 19) \
    X(SkillTip, 20) \
    X(Reward24UI, 21) \
    X(SignReward7UI, 22) \
    X(SignRewardUI, 23) \
    X(LotteryUI, 24) \
    X(PackSkillIconUI, 25) \
    X(cdkeyUI, 26) \
    X(BuyLivesChinaUI, 27) \
    X(MapRewardUI, 28) \
    X(BuySkillUIChina, 29) \
    X(QuitUI, 30) \
    X(BuySkillUI, 31) \
    X(BuyGangUI, 32) \
    X(NowBuyBubbleUI, 33) \
    X(HuaHelp, 34) \
    X(ReadyGoUI, 35) \
    X(PayMaskPanel, 36) \
    X(RateUsUI, 37) \
    X(TovrikAdShowPanel, 38) \
    X(NewTask1UI, 39) \
    X(StartTipPanel, 40) \
    X(NoticePanel, 41) \
    X(GooglePlay2Panel, 42) \
    X(VideoRewardPanel, 43) \
    X(ExitUI, 44) \
    X(GooglePlay3Panel, 45) \
    X(Qiandao7Panel, 46) \
    X(GuideMinPanel, 47) \
    X(GuideMaxPanel, 48)

enum class UIPanelType : std::int32_t {
    BG_PANEL_TYPES(BG_ENUM_MEMBER)
};

BG_ENUM_NAMES(BG_PANEL_TYPES, kUIPanelTypeCount, kUIPanelTypeNames);

// The member name of a panel type ("" for a value out of range).
constexpr std::string_view UIPanelTypeName(UIPanelType type) {
    // The value stays signed here so that a negative one fails the first test instead of turning
    // into a huge index.
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < kUIPanelTypeCount ? kUIPanelTypeNames[static_cast<std::size_t>(i)] : std::string_view();
}

// The panel type of a member name; nothing for a name that is not a member.
constexpr std::optional<UIPanelType> ParseUIPanelType(std::string_view name) {
    // The comparison is exact and case-sensitive. "Lose" is found at index 12 and gives
    // UIPanelType::Lose, while "NONE" gives the NONE member, not an empty result.
    for (std::size_t i = 0; i < kUIPanelTypeNames.size(); ++i)
        if (kUIPanelTypeNames[i] == name) return static_cast<UIPanelType>(i);
    return std::nullopt;
}
