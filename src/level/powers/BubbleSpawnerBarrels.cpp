/*
 * Gives the launcher's front bubble a barrel's power. isCanUseGanSkill tells whether the bubble
 * may take it, and ChangeToSkill changes the bubble's kind and adds an energy effect in front.
 * ChangeToSkill does not ask that question itself, so its caller has to.
 */
#include <string>

#include "data/UserManager.h"
#include "engine/Resources.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"

using eng::Node;

namespace {

// The launcher kind barrel n gives; empty for a number that is no barrel.
std::string BarrelKind(int n) {
    switch (n) {
        case 1: return "M";
        case 2: return "L";
        case 4: return "O";
        case 5: return "N";
        default: return {};
    }
}

// Whether the front bubble already carries barrel n's own power.
bool HasBarrelPower(const BubbleObj& b, int n) {
    switch (n) {
        case 1: return b.skilldian;
        case 2: return b.skillhuo;
        case 4: return b.skillmu;
        case 5: return b.skillbing;
        default: return false;
    }
}

}  // namespace

void BubbleSpawner::ChangeToSkill(std::int32_t ID, const std::string& obj) {
    const std::string key = BarrelKind(ID);
    UserManager& user = UserManager::Instance();
    // Both tasks are reported before the bubble and the number are checked, so a call counts even
    // when nothing changes.
    user.SetPassTask("Gang" + std::to_string(ID), 1);
    user.SetPassTask1("UseGang", 1);
    Node* front = ready_1.get();
    BubbleObj* bubble = front ? front->GetComponent<BubbleObj>() : nullptr;
    if (!bubble || key.empty()) return;
    bubble->ChangeTo(key, false);
    if (Node* energy = eng::Resources::Instantiate(obj, front->parent())) {
        const eng::Vec3 at = front->position();
        energy->SetPosition({at.x, at.y, at.z - 1});  // in front of the bubble
    }
}

bool BubbleSpawner::isCanUseGanSkill(std::int32_t index) const {
    const Node* front = ready_1.get();
    const BubbleObj* bubble = front ? front->GetComponent<BubbleObj>() : nullptr;
    // With no front bubble the answer is true, although ChangeToSkill then changes nothing.
    if (!bubble) return true;
    return !HasBarrelPower(*bubble, index) && !bubble->skillzhadan && !bubble->skilljiang && !bubble->skilljingling;
}
