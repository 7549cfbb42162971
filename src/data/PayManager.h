#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Singleton.h"

// The player's gold, second balance and booster inventory. Booster types 1
// to 6 are the ones sold; besides a plain count, a type holds timed boosters,
// stored as a comma-separated list of expiry moments (Unix seconds).
class PayManager : public eng::Singleton<PayManager> {
    friend class eng::Singleton<PayManager>;

public:
    // A timed booster counts while more than this many seconds of it remain.
    static constexpr int kSkillTimeMargin = 60;

    // ---- Balances -------------------------------------------------------------
    // Callers compare the balance with the price before they spend; a spending
    // that the balance cannot cover is refused (false) and changes nothing, so
    // no balance ever goes below 0. Every change redisplays the balances.
    void AwardAddGold(int iGold, const std::string& sRemark);
    // Takes iMoney gold (nothing at all below 1) and reports it; the coin sound
    // plays unless _GDPType is 2 (lives) or playmap3 is false.
    bool ExpendGDP(int iMoney, int _GDPType, int iCount, int iSkillType, bool playmap3);
    // Buys iGB of the second balance for iGodl gold.
    bool AddGB(int iGodl, int iGB);
    bool UseGB(int GB);
    static int Gold();
    static int GB();
    // Redisplays the balances on every screen that shows them.
    void LoadGold(bool bType = false);
    // A screen that shows a balance; the id takes it off again.
    int AddBalanceView(std::function<void()> view);
    void RemoveBalanceView(int id);

    // ---- What gold buys -------------------------------------------------------
    // Spending categories, for the analytics record.
    enum Spending { kSkillSpending = 1, kLivesSpending = 2, kBubbleSpending = 3, kGangSpending = 4,
                    kGBSpending = 5, kDaojuSpending = 6, kBuqianSpending = 7, kDareSpending = 8 };
    bool BuyDaoju(int iGodl);  // a shop offer, or a booster or barrel bought by itself
    // iNunb boosters of iSkillType, paid with GB of the second balance when GB >= 1.
    bool BuySkill(int iSkillType, int iMoney, int GB, int iNunb);
    // A full charge of barrel iGangType for the level's chosen barrel.
    bool BuyGang(int iGangType, int iMoney, int iNunb);
    // iBubble extra moves; the caller adds the moves.
    bool BuyBubble(int iMoney, int iBubble);
    bool BuyBuqian(int iMoney);  // a missed sign-in day
    bool DarePay(int iMoney);    // a dare run
    bool PayZhuanpan(int iMoney, int GB, int iNunb);  // a lottery spin, no coin sound
    // A real-money purchase is in progress.
    bool OpenPay = false;

    // ---- Boosters -------------------------------------------------------------
    // iCount 100 grants one booster for 24 hours, 200 one for 2 hours; any
    // other count adds plain boosters.
    void AddSkill(int iType, int iCount, const std::string& remark);
    // Plain count plus valid timed boosters.
    int GetSkillCount(int iType) const;
    int GetSkillTimeCount(int iType) const;
    // Uses one booster: the valid timed one that ends first, else a plain one
    // (never below 0). The use is counted even when none is held.
    void DeleteSkill(int iType);
    // The stored expiries of a type's timed boosters in list order; emptied
    // slots (three characters or fewer) are left out.
    static std::vector<long long> SkillTimeList(int iType);
    static void SaveSkillTimeList(int iType, const std::vector<long long>& expiries);

    // ---- Lives ----------------------------------------------------------------
    // Pays iMoney gold (no coin sound) for iLove lives on top of those held.
    bool BuyLove(int iMoney, int iLove);

    // ---- Daily sign-in ----------------------------------------------------------
    // Opens a sign-in panel by itself when one is due today and says whether it
    // did: nothing before level 11 is passed; the seven-day panel at most once a
    // day until all seven are claimed; then the monthly calendar, once a day,
    // while "ToDayAutoSingnin" allows and the date can be trusted.
    bool CheckOpenSign();
    // The sign-in when one is due (the start panel follows when it closes),
    // else the level start panel when no panel is open.
    void OpenSignOrPlay();
    // The next day of the seven-day sign-in to claim (1 to 7; 8 once all are claimed).
    static int SignDay7();

    // Calls into systems that are not built yet; each is skipped while unset.
    struct Hooks {
        std::function<void(const std::string& key)> playNow;  // sound effect by key
        // Analytics record of a gold spending.
        std::function<void(int iMoney, int _GDPType, int iCount, int iSkillType)> LogExpendGDP;
        std::function<void()> RefreshMapLove;  // the map's lives number, when the map is open
        std::function<void(int iSkillType)> LoadSkill;  // the booster's count on the open screens
        std::function<void()> ChargeGang;               // the barrel chosen on the level's HUD
        // The panels of the sign-in rules by name ("Qiandao7Panel", "SignRewardUI",
        // "Play"), and whether any panel is open.
        std::function<void(const std::string& panel)> OpenPanel;
        std::function<bool()> AnyPanelOpen;
    };
    Hooks hooks;

    // start-up
    // The purchase service is ready; start-up waits for it. No real-money
    // service is connected yet, so there is nothing to wait for.
    bool InitOver = true;

private:
    PayManager() = default;
    std::vector<std::pair<int, std::function<void()>>> balanceViews_;
    int nextViewId_ = 1;
};
