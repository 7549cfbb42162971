/*
 * Turns a reward kind and an amount into one call on the manager that holds that balance.
 */
#include "meta/ChinaPay.h"

#include "app/BaseUIAnimation.h"
#include "data/PayManager.h"
#include "data/UserManager.h"
#include "level/LevelManager.h"

// Booster kinds lose 3 to give the booster number, so kind 5 grants booster 2. Kind 11 with num 1
// gives half an hour. An index outside 1 to 12 grants nothing, but the sound still plays.
void ChinaPay::addRewardAll(int index, int num, eng::Node*, int, const std::string&, const std::string&, int) {
    PayManager& pay = PayManager::Instance();
    if (index == 1) LevelManager::Instance().AddLove(num);
    else if (index == 2) pay.AddGB(0, num);
    else if (index == 3) pay.AwardAddGold(num, "QIANDAO");
    else if (index >= 4 && index <= 9) pay.AddSkill(index - 3, num, "QIANDAO");
    else if (index == 10) UserManager::Instance().AddLoveInfinite(static_cast<float>(num));
    else if (index == 11) UserManager::Instance().AddLoveInfinite(num * 0.5f);
    else if (index == 12) UserManager::Instance().AddLoveInfinite(num * 2.f);
    BaseUIAnimation::PlaySound("ui_reward");
}
