/*
 * Builds the board from the level's loaded lists: cell anchors first, then one colour turn for the
 * whole play, then the bubbles and the extra layers that attach to bubbles already placed. Start
 * sizes the tables before it calls in here, and createBox must run before createBubble, because
 * bubbles take their positions from the anchors. Broken content surfaces as a ContentError, which
 * Start catches before a life is spent.
 */
#include "data/DataManager.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"

using eng::Node;
using eng::Vec3;

void BubbleSpawner::createBox() {
    Node* self = node();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            BubbleArray[row][col].reset();
            BubbleFlyArray[row][col].reset();
            Node* box = eng::Resources::Instantiate(boxTemplate, BoxParent.get());
            box->SetEulerAngles(self->eulerAngles());
            const eng::Vec2 p = GetPosByRowAndCol(row, col);
            // Local to BoxParent, so the anchors follow when Start lowers the parents for a notch.
            box->SetLocalPosition({p.x, p.y, 0});
            squares[row][col] = box;
            BubbleFlyArray[row][col] = box;
        }
        lastRow = row;
    }
}

void BubbleSpawner::createBubble() {
    LevelManager& level = LevelManager::Instance();
    const ConfigTable& kinds = DataManager::Instance().dBubble;
    // The upper bound is exclusive, as in the "@" draw below: the turn is 0 to 4, and 0 leaves the
    // colours as written.
    randomindex = eng::Random::Range(0, 5);
    // Turned in place and before any bubble spawns, because "@" cells draw from this list. A
    // second run over the same list would turn it again.
    for (LevelManager::LevelObject& colour : level.gemSpawnChance) {
        const int type = RequireInt(kinds, colour.key, "type");
        // Picture 1 stands for the plain family: the list holds plain letters.
        if (IsColourType(type)) colour.key = GetRotatedKey(colour.key, type, 1, randomindex);
    }
    for (const BUBBLEDATA& d : level.LTbubble) SpawnerInitData(d, false);
    // A record whose cell holds no bubble is skipped, so LTbubble has to be placed first.
    for (const BUBBLEDATA& d : level.LTsub)
        if (Node* n = BubbleArray[d.row][d.col].get())
            if (auto* obj = n->GetComponent<BubbleObj>()) obj->InitTop(d);
    for (const BUBBLEDATA& d : level.Ljysub) SpawnerInitDataFly(d, false);
    for (const BUBBLEDATA& d : level.LTDown)
        if (Node* n = BubbleArray[d.row][d.col].get())
            if (auto* obj = n->GetComponent<BubbleObj>()) obj->InitDown(d);
}

void BubbleSpawner::SpawnerInitData(BUBBLEDATA data, bool) {
    Node* ball = createBall(GetSquare(data.row, data.col)->position());
    BubbleArray[data.row][data.col] = ball;
    if (data.key == "@") {
        const auto& colours = LevelManager::Instance().gemSpawnChance;
        if (colours.empty())
            throw ContentError(LevelManager::LevelResourcePath(LevelManager::Instance().iNowSelectLevelIndex),
                               "\"@\" needs at least one colour in \"ObjChance\"");
        // These keys were already turned in createBubble; turning this one again would give a
        // colour outside the level's list.
        data.key = colours[eng::Random::Range(0, static_cast<int>(colours.size()))].key;
    } else {
        data.key = GetRotatedKey(data.key);
    }
    ball->GetComponent<BubbleObj>()->InitData(data, false, LevelManager::Instance().bBossHuang);
}

// The fly bubble stays out of BubbleArray and is reached through BubbleFlyObj, which keeps the
// last one spawned. Its key is fixed, whatever the record says.
void BubbleSpawner::SpawnerInitDataFly(BUBBLEDATA data, bool) {
    Node* ball = createBallFly(GetSquare(data.row, data.col)->position());
    BubbleFlyObj = ball;
    data.key = "JY";
    ball->GetComponent<BubbleObj>()->InitDataFly(data);
}

// Takes a world position but replaces its z, so the caller's layer decides the depth.
Node* BubbleSpawner::SpawnBall(Vec3 position, float z, Node* parent) {
    Node* ball = eng::Resources::Instantiate(ballTemplate, parent);
    ball->SetPosition({position.x, position.y, z});
    // Numbered names only help when reading a scene dump.
    ball->name.reserve(ballTemplate.size() + 8);
    ball->name.assign(ballTemplate).append(std::to_string(++spawnedCount_));
    return ball;
}

Node* BubbleSpawner::createBall(Vec3 position) { return SpawnBall(position, -10, BallParent.get()); }
Node* BubbleSpawner::createBallFly(Vec3 position) { return SpawnBall(position, -10, TopBallFlyParent.get()); }
Node* BubbleSpawner::createReadyBall(Vec3 position) { return SpawnBall(position, -20, ReadyBubbleParent.get()); }

// Goes by the cell table, so launcher bubbles and the fly bubble keep their marks.
void BubbleSpawner::SetBubbleCheck() {
    for (auto& row : BubbleArray)
        for (auto& cell : row)
            if (Node* n = cell.get())
                if (auto* obj = n->GetComponent<BubbleObj>()) obj->isCheck = false;
}
