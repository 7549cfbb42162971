#include <algorithm>
#include <functional>
#include <iterator>
#include <unordered_set>

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "level/board/BubbleKind.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/board/MapMoveSpawner.h"
#include "level/flow/PassLevel.h"
#include "level/match/RemoveController.h"
#include "level/shot/ReadyBubble.h"

// The launcher: filling it, moving it on after a shot, swapping it, and the
// choice of its colours from the colours the player can see.

using eng::Node;
using eng::Ref;
using eng::Vec3;

namespace {

constexpr float kReadyZ = -20;  // launcher bubbles sit in front of the board

// The launcher slots, scene nodes found by name; a bubble in a slot shows at the slot's scale.
struct LauncherSlot {
    const char* name;
    float scale;
};
constexpr LauncherSlot kFront{"ready1", 1}, kSecond{"ready2", 0.8f}, kBack{"ready3", 0.6f};
constexpr int kViewRows = 11;  // rows above the lowest one that the colour choice looks at

// Every bubble carries a shot component; only the front launcher bubble's is on.
void EnableShot(Node* ball, bool on) {
    if (auto* shot = ball->GetComponent<ReadyBubble>()) shot->SetEnabled(on);
}
void ShotReady(Node* ball) {
    if (auto* shot = ball->GetComponent<ReadyBubble>()) shot->Ready();
}

// A swap is the player acting: the turn flow's idle hint starts counting again,
// and the tutorial hears of it.
void TellSwap() {
    if (PassLevel* pass = PassLevel::instance.get()) pass->ChangeBubble();
    if (BubbleSpawner::hooks.changeBubble) BubbleSpawner::hooks.changeBubble();
}

BubbleObj* BubbleOf(const Ref<Node>& n) { return n ? n->GetComponent<BubbleObj>() : nullptr; }

const std::vector<LevelManager::LevelObject>& LevelColours() {
    LevelManager& level = LevelManager::Instance();
    if (level.gemSpawnChance.empty())
        throw ContentError(LevelManager::LevelResourcePath(level.iNowSelectLevelIndex),
                           "the launcher needs at least one colour in \"ObjChance\"");
    return level.gemSpawnChance;
}

// A weighted draw: a running sum from -1 over the weights, the first entry it
// reaches; null when it reaches none (every weight 0).
const BubbleShow* DrawByWeight(const std::vector<BubbleShow>& list) {
    int total = 0;
    for (const BubbleShow& e : list) total += e.P;
    const int r = eng::Random::Range(0, total);
    int sum = -1;
    for (const BubbleShow& e : list) {
        sum += e.P;
        if (sum >= r) return &e;
    }
    return nullptr;
}

std::vector<BubbleShow> Without(const std::vector<BubbleShow>& list, const std::string& key) {
    std::vector<BubbleShow> rest;
    std::copy_if(list.begin(), list.end(), std::back_inserter(rest), [&](const BubbleShow& e) { return e.key != key; });
    return rest;
}

// The bubble's key is the colour itself or its elf ("J") or changing ("1") form.
bool IsOfColour(const std::string& key, const std::string& colour) {
    if (key == colour) return true;
    return key.size() == colour.size() + 1 && key.compare(0, colour.size(), colour) == 0 &&
           (key.back() == 'J' || key.back() == '1');
}

bool HasLauncherPower(const BubbleObj& b) { return b.skillbing || b.skilldian || b.skillhuo || b.skillmu; }

void Drop(Ref<Node>& slot) {
    if (Node* n = slot.get()) eng::Destroy(n);
    slot.reset();
}

// A new launcher bubble of colour key in a slot; only the front one can be shot.
Node* NewReadyBubble(BubbleSpawner& spawner, const LauncherSlot& slot, const std::string& key) {
    Node* at = Node::FindGlobal(slot.name);
    if (!at) return nullptr;
    Node* ball = spawner.createReadyBall(at->position());
    ball->GetComponent<BubbleObj>()->InitData({key, -1, -1, 1, 0}, true, false);
    ball->SetLocalScale(slot.scale);
    const bool front = &slot == &kFront;
    EnableShot(ball, front);
    if (front) ShotReady(ball);
    return ball;
}

// Slides a launcher bubble to a slot in the launcher's slide time.
void SlideTo(const BubbleSpawner& spawner, Node* ball, const LauncherSlot& slot, std::function<void()> done = {}) {
    Node* at = Node::FindGlobal(slot.name);
    if (!at) return;
    const Vec3 p = at->localPosition();
    eng::Tween* slide = eng::DOLocalMove(ball, {p.x, p.y, p.z + kReadyZ}, spawner.movetime);
    if (done) slide->OnComplete(std::move(done));
}

// The colour of a refilled back slot: the level's third and fourth launcher colours once each, then a drawn one.
std::string RefillKey(BubbleSpawner& spawner) {
    LevelManager& level = LevelManager::Instance();
    for (int* r : {&level.R3, &level.R4}) {
        if (*r == 0) continue;
        const std::string key = spawner.GetKey(*r);
        *r = 0;
        return key;
    }
    return spawner.GetBubbleRandomKey1();
}

}  // namespace

// ---- Filling, trimming and moving on ------------------------------------------

void BubbleSpawner::initReadyBubble(bool, bool bcut) {
    LevelManager& level = LevelManager::Instance();
    const int shots = level.iBubbleCount;
    const bool three = iReadyNum == 3;
    if (bcut) {
        // Moves were taken away: keep no more bubbles than shots.
        if (three && shots <= 2) Drop(ready_3);
        if (shots <= 1) Drop(ready_2);
        if (shots <= 0) Drop(ready_1);
        return;
    }
    HudLoadBubbleCount();
    isReadyMove = false;
    const std::string first = level.R1 != 0 ? GetKey(level.R1) : "";
    const std::string second = level.R2 != 0 ? GetKey(level.R2) : "";
    level.R1 = level.R2 = 0;

    if (three && shots < 1) return;
    if (!ready_1) ready_1 = NewReadyBubble(*this, kFront, first.empty() ? GetBubbleRandomKey1() : first);
    if (three && shots < 2) return;
    if (!ready_2) ready_2 = NewReadyBubble(*this, kSecond, second.empty() ? GetBubbleRandomKey1() : second);
    if (three && shots >= 3 && !ready_3) ready_3 = NewReadyBubble(*this, kBack, GetBubbleRandomKey1());
}

void BubbleSpawner::createReadyBubble() {
    isReadyMove = true;
    const bool three = iReadyNum == 3;
    const Ref<BubbleSpawner> self(this);
    if (Node* next = ready_2.get()) {
        ready_1 = next;
        ready_2.reset();
        EnableShot(next, true);
        next->SetLocalScale(kFront.scale);
        SlideTo(*this, next, kFront, [self, three] {
            if (BubbleSpawner* s = self.get()) three ? s->Ready3BubbleRotateEnd() : s->Ready2BubbleRotateEnd();
        });
    }
    if (!three) return;
    if (Node* back = ready_3.get()) {
        ready_2 = back;
        ready_3.reset();
        EnableShot(back, false);
        SlideTo(*this, back, kSecond);
        back->SetLocalScale(kSecond.scale);
    }
}

void BubbleSpawner::Ready2BubbleRotateEnd() {
    isReadyMove = false;
    // A refill of moves during the slide may have filled the slot already.
    if (LevelManager::Instance().iBubbleCount <= 1 || ready_2) return;
    ready_2 = NewReadyBubble(*this, kSecond, RefillKey(*this));
}

void BubbleSpawner::Ready3BubbleRotateEnd() {
    isReadyMove = false;
    if (LevelManager::Instance().iBubbleCount <= 2 || ready_3) return;
    ready_3 = NewReadyBubble(*this, kBack, RefillKey(*this));
}

void BubbleSpawner::ChangeBubble() {
    RemoveController::PlaySound("b_change");
    TellSwap();
    if (const BubbleObj* front = BubbleOf(ready_1); front && HasLauncherPower(*front)) return;
    isReadyMove = true;
    Node* first = ready_1.get();
    Node* second = ready_2.get();
    Node* third = ready_3.get();
    if (!first || !second) {
        isReadyMove = false;
        return;
    }
    const Ref<BubbleSpawner> self(this);
    auto arrived = [self] {
        if (BubbleSpawner* s = self.get()) s->isReadyMove = false;
    };
    ready_1 = second;
    EnableShot(second, true);
    SlideTo(*this, second, kFront);
    second->SetLocalScale(kFront.scale);
    EnableShot(first, false);
    if (iReadyNum == 3 && LevelManager::Instance().iBubbleCount >= 3 && third) {
        ready_2 = third;
        SlideTo(*this, third, kSecond, arrived);
        third->SetLocalScale(kSecond.scale);
        ready_3 = first;
        SlideTo(*this, first, kBack, arrived);
        eng::DOScale(first, kBack.scale, movetime);
        return;
    }
    ready_2 = first;
    SlideTo(*this, first, kSecond, arrived);
    first->SetLocalScale(kSecond.scale);
}

void BubbleSpawner::createReadyBubbleBing(Node* obj) {
    const BubbleObj* from = obj ? obj->GetComponent<BubbleObj>() : nullptr;
    Node* slot = Node::FindGlobal(kFront.name);
    if (!from || !slot) return;
    Node* ball = createReadyBall(slot->position());
    BubbleObj* copy = ball->GetComponent<BubbleObj>();
    copy->InitData(from->mBubbleData, true, false);
    ready_1 = ball;
    EnableShot(ball, true);
    copy->skillbing = from->skillbing;
    copy->skillmu = from->skillmu;
    copy->skillhuo = from->skillhuo;
    copy->skilldian = from->skilldian;
    copy->createfx();
}

// ---- Colour choice --------------------------------------------------------------

void BubbleSpawner::GetBubbleShow() {
    gameBubbleShow.clear();
    std::unordered_set<int> types;
    for (int row = 0; row < static_cast<int>(BubbleArray.size()); ++row)
        for (int col = 0; col < cols - row % 2; ++col)
            if (const BubbleObj* b = BubbleOf(BubbleArray[row][col]); b && !b->isFall) types.insert(b->mType);
    const ConfigTable& kinds = DataManager::Instance().dBubble;
    for (const LevelManager::LevelObject& colour : LevelManager::Instance().gemSpawnChance) {
        const bool listed = std::any_of(gameBubbleShow.begin(), gameBubbleShow.end(),
                                        [&](const BubbleShow& e) { return e.key == colour.key; });
        if (!listed && types.count(RequireInt(kinds, colour.key, "type")))
            gameBubbleShow.push_back({colour.key, true, colour.value});
    }
}

void BubbleSpawner::GetBubbleShow1() {
    gameBubbleShow1.clear();
    const auto& colours = LevelManager::Instance().gemSpawnChance;
    const int lowrow = MapMoveSpawner::Instance ? MapMoveSpawner::Instance->lowrow : 0;
    const int top = std::max(lowrow - kViewRows, 0);
    for (int row = static_cast<int>(BubbleArray.size()) - 1; row >= top; --row) {
        for (int col = 0; col < cols - row % 2; ++col) {
            const BubbleObj* b = BubbleOf(BubbleArray[row][col]);
            if (!b || b->isFall) continue;
            const auto it = std::find_if(colours.begin(), colours.end(), [&](const LevelManager::LevelObject& c) {
                return IsOfColour(b->mBubbleData.key, c.key);
            });
            if (it != colours.end()) gameBubbleShow1.push_back(it->key);
        }
    }
}

std::string BubbleSpawner::GetBubbleRandomKey() { return GetBubbleRandomKey1(); }

std::string BubbleSpawner::GetBubbleRandomKey1() {
    GetBubbleShow1();
    GetBubbleShow();
    const auto& colours = LevelColours();
    // Draws from a list leave out its last entry: the count is taken one short
    // and Range excludes its upper bound. Levels are tuned to that.
    if (gameBubbleShow1.empty()) return colours[eng::Random::Range(0, static_cast<int>(colours.size()) - 1)].key;
    std::string key = gameBubbleShow1[eng::Random::Range(0, static_cast<int>(gameBubbleShow1.size()) - 1)];
    if (key.empty()) key = colours.front().key;

    if (key == readykey) {
        ++readyindex;
        if (readyindex >= 2 && gameBubbleShow.size() >= 2) {
            // A second colour in a row: another colour on the board, by weight.
            const std::vector<BubbleShow> others = Without(gameBubbleShow, readykey);
            const BubbleShow* pick = DrawByWeight(others);
            key = others.size() == 1 || !pick ? others.front().key : pick->key;
        }
    } else {
        readyindex = 1;
    }
    readykey = key;
    return key;
}

std::string BubbleSpawner::GetBubbleRandomKeyStep2(const std::string& _key) {
    auto draw = [](const std::vector<BubbleShow>& from) {
        const BubbleShow* pick = DrawByWeight(from);
        return pick ? pick->key : LevelColours().front().key;
    };
    std::string str = draw(gameBubbleShow);
    if (str + "1" == _key && gameBubbleShow.size() >= 2) str = draw(Without(gameBubbleShow, str));
    return str + "1";
}

void BubbleSpawner::ChangeRandom(bool opendoor) {
    GetBubbleShow();
    for (int row = 0; row < static_cast<int>(BubbleArray.size()); ++row) {
        for (int col = 0; col < cols - row % 2; ++col) {
            BubbleObj* b = BubbleOf(BubbleArray[row][col]);
            if (!b || b->mBubbleData.key.empty()) continue;
            if (b->Class() == KindClass::ChangingColour && !b->isCheck) b->ChangeToRandom();
            if (opendoor && b->SubMenObj) b->SubDoor(false, false);
            b->tianchongRandom();
        }
    }
    GetBubbleShow();
    for (const Ref<Node>* slot : {&ready_1, &ready_2, &ready_3}) {
        BubbleObj* b = BubbleOf(*slot);
        if (!b) continue;
        const bool onBoard = std::any_of(gameBubbleShow.begin(), gameBubbleShow.end(),
                                         [&](const BubbleShow& e) { return e.key == b->mBubbleData.key; });
        if (!onBoard) b->ReadyBubbleChange();
    }
}
