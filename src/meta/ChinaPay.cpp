#include "meta/ChinaPay.h"

#include "app/BaseUIAnimation.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "data/UserManager.h"
#include "level/flow/LevelManager.h"

namespace {

using DM = DataManager;

constexpr int kFirstBoosterKind = 4;  // kinds 4..9 are boosters 1..6
constexpr int kLastBoosterKind = 9;
constexpr int kBoosterZeroKind = 17;

// The flower game's amount per reward unit, from its settings table.
int HuaUnit(const std::string& row) { return CellInt(DM::Instance().dDataHua4, row, "iConfigData"); }

void AddTo(const std::string& key, int amount) { DM::SaveUserDate(key, DM::GetUserDataI(key) + amount); }

void Call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

int ChinaPay::BoosterOfKind(int kind) {
    if (kind >= kFirstBoosterKind && kind <= kLastBoosterKind) return kind - 3;
    return kind == kBoosterZeroKind ? 0 : -1;
}

int ChinaPay::KindOfBooster(int n) { return n == 0 ? kBoosterZeroKind : n + 3; }

std::string ChinaPay::IconOf(int kind) { return "Img/SigninUI/signin_icon_" + std::to_string(kind); }

void ChinaPay::addRewardAll(int index, int num, eng::Node* obj, bool isShow, const std::string& sendtype,
                            const std::string& localid, const std::string& levelremark) {
    if (hooks.LogReward) hooks.LogReward(index, num, sendtype, localid, levelremark);
    PayManager& pay = PayManager::Instance();
    bool granted = true;
    switch (index) {
        case 1: LevelManager::Instance().AddLove(num); break;
        case 2:
            pay.AddGB(0, num);
            Call(hooks.ShopRefresh);
            break;
        case 3:
            pay.AwardAddGold(num, "QIANDAO");
            Call(hooks.ShopRefresh);
            break;
        case 10: UserManager::Instance().AddLoveInfinite(static_cast<float>(num)); break;
        case 11: UserManager::Instance().AddLoveInfinite(num * 0.5f); break;
        case 12: UserManager::Instance().AddLoveInfinite(num * 2.f); break;
        case 13:
            AddTo("DB_LvyeZhuanpan", num);
            Call(hooks.LotteryGlow);
            break;
        case 14: AddTo("DB_HuaShuiCount", num * HuaUnit("2")); break;
        case 15: AddTo("DB_HuaFeiCount", num * HuaUnit("3")); break;
        case 16:
            UserManager::Instance().AddFeiliaoDouble(num);
            Call(hooks.InitHua);
            break;
        default:
            if (const int booster = BoosterOfKind(index); booster >= 0) {
                pay.AddSkill(booster, num, "QIANDAO");
                if (hooks.SkillRefresh) hooks.SkillRefresh(index);
            } else {
                granted = false;
            }
    }
    // The grant is in the store now; what follows only shows it.
    if (granted && isShow && obj) BaseUIAnimation::ShowProp(obj, index, num);
    BaseUIAnimation::PlaySound("ui_reward");
}
