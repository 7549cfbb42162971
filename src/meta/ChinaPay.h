#pragma once
#include <string>

#include "engine/Singleton.h"

namespace eng {
class Node;
}

// The shared reward grant every prize of the game goes through.
class ChinaPay : public eng::Singleton<ChinaPay> {
    friend class eng::Singleton<ChinaPay>;

public:
    // Grants reward kind `index` `num` times: 1 lives, 2 second balance, 3 gold,
    // 4 to 9 boosters 1 to 6, 10 to 12 unlimited lives for num, num / 2 and
    // num x 2 hours. `obj`, `isShow`, `sendtype`, `localid` and `levelremark`
    // are for the reward display and the records, which do not exist yet.
    void addRewardAll(int index, int num, eng::Node* obj, int isShow, const std::string& sendtype, const std::string& localid,
                      int levelremark);

private:
    ChinaPay() = default;
};
