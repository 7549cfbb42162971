#include <utility>

#include "engine/Engine.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/shot/ReadyBubble.h"
#include "level/match/RemoveController.h"

using eng::Node;

// What the boosters do to the launcher and the aim line.

namespace {

constexpr float kPollTime = 0.1f;

const BubbleObj* BubbleOf(const eng::Ref<Node>& slot) {
    const Node* n = slot.get();
    return n ? n->GetComponent<BubbleObj>() : nullptr;
}

}  // namespace

// A booster may be granted before the launcher exists (the ready-go banner
// comes first); it waits for the launcher so that it still applies to it.
eng::Routine BubbleSpawner::WhenLauncherReady(std::function<void(BubbleSpawner&)> act) {
    co_await eng::WaitForSeconds(kPollTime);
    while (!initReady) co_await eng::WaitForSeconds(kPollTime);
    act(*this);
}

void BubbleSpawner::useSkill1() {
    StartCoroutine(WhenLauncherReady([](BubbleSpawner& b) { b.useyanchangxian = true; }));
}

void BubbleSpawner::useSkill2() {
    StartCoroutine(WhenLauncherReady([](BubbleSpawner& b) {
        b.iReadyNum = 3;
        if (Node* third = b.ready_3.get()) eng::Destroy(third);
        b.ready_3.reset();
        b.initReadyBubble(true, false);
    }));
}

void BubbleSpawner::FrontBecomes(const char* sound, const char* key) {
    StartCoroutine(WhenLauncherReady([sound, key](BubbleSpawner& b) {
        Node* front = b.ready_1.get();
        BubbleObj* bubble = front ? front->GetComponent<BubbleObj>() : nullptr;
        if (!bubble) return;
        RemoveController::PlaySound(sound);
        bubble->ChangeTo(key, false);
    }));
}

void BubbleSpawner::useSkill3() { FrontBecomes("ui_target_item", "BB"); }

void BubbleSpawner::useSkill1_in() { FrontBecomes("item_use", "JZ"); }

void BubbleSpawner::useSkill3_in() { FrontBecomes("ui_target_item", "JL"); }

bool BubbleSpawner::isCanUseSkill() const {
    const Node* front = ready_1.get();
    const ReadyBubble* shot = front ? front->GetComponent<ReadyBubble>() : nullptr;
    return front && !(shot && shot->move);
}

bool BubbleSpawner::isCanUseDownSkill() const {
    for (const eng::Ref<Node>* slot : {&ready_3, &ready_2, &ready_1}) {
        const BubbleObj* b = BubbleOf(*slot);
        // A laser shot may still take a booster.
        if (b && (b->skillbing || b->skilldian || b->skillhuo || b->skillmu || b->skillzhadan || b->skilljiang || b->skilljingling))
            return false;
    }
    return true;
}
