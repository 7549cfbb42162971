/*
 * Numbers the panels of the panel stack and converts between a panel's number and its member name,
 * both at compile time and at run time. The names sit in an array indexed by the enum value, so
 * number to name is a bounds-checked lookup and name to number is a linear search that returns the
 * index it stopped at. Both directions hold only while the enum, the count and the name array
 * agree in order and length.
 */
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Every panel of the panel stack; the panel path file names them by member name.
enum class UIPanelType : std::int32_t {
    // Values run from 0 without gaps because they double as indexes into kUIPanelTypeNames.
    // Inserting a member in the middle shifts every later number, so its name has to go in at the
    // same place.
    NONE = 0,
    Play = 1,
    yuyanPanel = 2,
    zhencePanel = 3,
    wanfaPanel = 4,
    set1Panel = 5,
    maplistPanel = 6,
    okbuyPanel = 7,
    ChinaShop = 8,
    BuyDaoju = 9,
    WinPanel = 10,
    TipWin = 11,
    Lose = 12,
    TipFail = 13,
    Play2 = 14,
    Play3 = 15,
    BuyLives = 16,
    SaleAdUI = 17,
    SaleAd2UI = 18,
    SaleAd3UI = 19,
    SkillTip = 20,
    Reward24UI = 21,
    SignReward7UI = 22,
    SignRewardUI = 23,
    LotteryUI = 24,
    PackSkillIconUI = 25,
    cdkeyUI = 26,
    BuyLivesChinaUI = 27,
    MapRewardUI = 28,
    BuySkillUIChina = 29,
    QuitUI = 30,
    BuySkillUI = 31,
    BuyGangUI = 32,
    NowBuyBubbleUI = 33,
    HuaHelp = 34,
    ReadyGoUI = 35,
    PayMaskPanel = 36,
    RateUsUI = 37,
    TovrikAdShowPanel = 38,
    NewTask1UI = 39,
    StartTipPanel = 40,
    NoticePanel = 41,
    GooglePlay2Panel = 42,
    VideoRewardPanel = 43,
    ExitUI = 44,
    GooglePlay3Panel = 45,
    Qiandao7Panel = 46,
    GuideMinPanel = 47,
    GuideMaxPanel = 48,
};

// One more than the last value, GuideMaxPanel = 48. If this is raised without adding a name, the
// array ends in an empty view, which ParseUIPanelType("") would then match.
inline constexpr int kUIPanelTypeCount = 49;

// Entry i spells the member whose value is i: entry 8 is "ChinaShop", as ChinaShop = 8.
inline constexpr std::array<std::string_view, kUIPanelTypeCount> kUIPanelTypeNames = {
        "NONE",
        "Play",
        "yuyanPanel",
        "zhencePanel",
        "wanfaPanel",
        "set1Panel",
        "maplistPanel",
        "okbuyPanel",
        "ChinaShop",
        "BuyDaoju",
        "WinPanel",
        "TipWin",
        "Lose",
        "TipFail",
        "Play2",
        "Play3",
        "BuyLives",
        "SaleAdUI",
        "SaleAd2UI",
        "SaleAd3UI",
        "SkillTip",
        "Reward24UI",
        "SignReward7UI",
        "SignRewardUI",
        "LotteryUI",
        "PackSkillIconUI",
        "cdkeyUI",
        "BuyLivesChinaUI",
        "MapRewardUI",
        "BuySkillUIChina",
        "QuitUI",
        "BuySkillUI",
        "BuyGangUI",
        "NowBuyBubbleUI",
        "HuaHelp",
        "ReadyGoUI",
        "PayMaskPanel",
        "RateUsUI",
        "TovrikAdShowPanel",
        "NewTask1UI",
        "StartTipPanel",
        "NoticePanel",
        "GooglePlay2Panel",
        "VideoRewardPanel",
        "ExitUI",
        "GooglePlay3Panel",
        "Qiandao7Panel",
        "GuideMinPanel",
        "GuideMaxPanel",
};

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
