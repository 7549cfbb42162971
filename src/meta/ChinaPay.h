#pragma once
#include <functional>
#include <string>

namespace eng {
class Node;
}

// The one grant through which every prize of the game reaches the player:
// chests, sign-in, videos, gifts, the boss reward and bought products.
class ChinaPay {
public:
    // Reward kinds (`index`): 1 lives, 2 second balance, 3 gold, 4..9 boosters
    // 1..6, 10/11/12 unlimited lives for num, num x 0.5, num x 2 hours, 13
    // lottery leaves, 14 flower water, 15 fertiliser, 16 double fertiliser, 17
    // booster 0. Any other kind grants nothing. The grant is stored before it is
    // shown; with isShow the reward flies from obj to its counter. sendtype,
    // localid and levelremark only label the analytics record ("def" for none).
    static void addRewardAll(int index, int num, eng::Node* obj, bool isShow, const std::string& sendtype,
                             const std::string& localid, const std::string& levelremark);
    // The booster a reward kind grants, or -1.
    static int BoosterOfKind(int kind);
    // The reward kind that grants booster n (0 to 6).
    static int KindOfBooster(int n);
    // The picture of a reward kind.
    static std::string IconOf(int kind);

    // Screens and features outside this build; each call is skipped while unset.
    struct Hooks {
        std::function<void(int index, int num, const std::string& sendtype, const std::string& localid,
                           const std::string& levelremark)>
            LogReward;                       // analytics
        std::function<void()> ShopRefresh;   // the open shop's balances
        std::function<void()> LotteryGlow;   // the open lottery wheel's glow
        std::function<void()> InitHua;       // the flower game re-reads its state
        std::function<void(int kind)> SkillRefresh;  // booster counts on the open screens
    };
    static inline Hooks hooks;
};
