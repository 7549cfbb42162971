/*
 * Turns a bubble's record into what the player sees and what the shot rules read. The key in
 * mBubbleData selects a row of the "Bubble" table, whose type, img and attributes columns give
 * mType, the sprite and the attached effects. InitData sets up a bubble from its record, while
 * ChangeTo gives a live one another kind and may add launcher powers to those it holds. Both end
 * in AttachKindEffects, whose change flag tells a launcher change from an initial set-up. The
 * BubbleSpawner singleton supplies sprites, random keys, the cell grid and the layer for one-off
 * effects, which PlayFX runs as coroutines.
 */
#include "level/board/BubbleObj.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tween.h"
#include "level/board/BubbleSpawner.h"

using eng::Node;
using eng::Vec3;

namespace {

constexpr float kChangeFxTime = 1.0f;  // colour-change sparkle
constexpr float kPropFxTime = 1.5f;    // the in-level boosters' one-off effects

eng::SkeletonAnimation* SkeletonOf(Node* n) { return n ? n->GetComponentInChildren<eng::SkeletonAnimation>(true) : nullptr; }

void PlayOn(Node* n, const std::string& animation, bool loop) {
    if (auto* sk = SkeletonOf(n)) sk->SetAnimation(0, animation, loop);
}

void SetLocalZ(Node* n, float z) {
    Vec3 p = n->localPosition();
    n->SetLocalPosition({p.x, p.y, z});
}

}  // namespace

// Emptying the slot matters as much as destroying the node, because createfx, PrepareMirrorBreak
// and ChangeTo test slots to learn whether an effect is on. An empty slot is accepted.
void BubbleObj::DestroyFx(eng::Ref<Node>& slot) {
    if (Node* n = slot.get()) eng::Destroy(n);
    slot.reset();
}

int BubbleObj::KindValue(const char* column) const { return KindInt(mBubbleData.key, column); }

// The offset is taken from world z, so smaller z is nearer the camera. As a child, the effect
// moves and goes with the bubble. Returns null when the template gives no node.
Node* BubbleObj::AttachFx(const std::string& tpl, float inFront) {
    Node* fx = eng::Resources::Instantiate(tpl, node());
    if (!fx) return nullptr;
    fx->SetPosition(node()->position() + Vec3{0, 0, -inFront});
    return fx;
}

// The old instance goes first, so repeated calls don't stack copies. If the template gives no
// node, the slot ends up empty.
void BubbleObj::AttachFx(eng::Ref<Node>& slot, const std::string& tpl, float inFront) {
    DestroyFx(slot);
    slot = AttachFx(tpl, inFront);
}

// img counts from 1 while BubbleSprite counts from 0, so img 3 shows BubbleSprite[2]. With N
// sprites, 0 and N + 1 both throw. Without a spawner or a picture it returns before the range
// check.
void BubbleObj::ShowKind(int img) {
    BubbleSpawner* spawner = BubbleSpawner::Instance.get();
    Node* picture = render.get();
    if (!spawner || !picture) return;
    if (img < 1 || img > static_cast<int>(spawner->BubbleSprite.size()))
        throw ContentError("Data/Bubble", "\"" + mBubbleData.key + "\": img " + std::to_string(img) + " has no picture");
    if (auto* sr = picture->GetComponent<eng::SpriteRenderer>()) sr->sprite = spawner->BubbleSprite[img - 1];
}

// The power marks are cleared before AttachKindEffects runs, because that method can only turn
// marks on. The effect slots here are just emptied; their nodes are not destroyed.
void BubbleObj::InitData(BUBBLEDATA data, bool isReady, bool bBoss) {
    iRemoveIndex = 0;
    BbossInit = bBoss;
    bflyobjstate = !isReady;
    skillbbb = skillzhadan = skilljiang = skillhuo = skillmu = skilldian = skillbing = false;
    isRemoveByShangdian = isRemoveByMuQiu = isReadyRemove = isRemove = isFall = isCheck = false;
    fx_skillhuo.reset();
    fx_skillmu.reset();
    fx_skilldian.reset();
    fx_skillbing.reset();
    fx_skilljingxiang.reset();
    mBubbleData = data;

    const ConfigTable& kinds = DataManager::Instance().dBubble;
    const ConfigRow& kind = RequireRow(kinds, data.key);
    mType = RequireInt(kinds, data.key, kind, "type");
    const int img = RequireInt(kinds, data.key, kind, "img");
    // A record with a nonzero i gets its type but no visible sprite, elf figure or kind effects.
    // The table columns above are read first, so a bad row is still reported for it.
    if (data.i != 0) {
        if (Node* picture = render.get())
            if (auto* sr = picture->GetComponent<eng::SpriteRenderer>()) sr->SetEnabled(false);
        return;
    }
    ShowElfCenter(data);
    // This key shows no sprite: its picture is destroyed and ShowKind is skipped, so its img is
    // not range-checked either.
    if (data.key == "BBB") {
        if (Node* picture = render.get()) eng::Destroy(picture);
    } else {
        ShowKind(img);
    }
    // With change false, fire, lightning, ice, wood and laser get their look but no power mark.
    // Sword, elf and bomb set their marks either way.
    AttachKindEffects(static_cast<KindClass>(RequireInt(kinds, data.key, kind, "attributes")), false);
}

// The picture is hidden once its sprite is set, leaving the flyer effect to stand for the bubble.
void BubbleObj::InitDataFly(BUBBLEDATA data) {
    if (data.i == 0) ShowKind(11);
    if (Node* picture = render.get()) picture->SetActive(false);
    bflyobjstate = false;
    bflyobjstatePeople = true;
    mBubbleData = data;
    fx_flyobj_ = AttachFx(fx_flyobj, 0);
}

// The cover's key comes from the data passed in and is not stored, so the bubble underneath keeps
// its own key and type. A key matching no branch adds nothing.
void BubbleObj::InitTop(const BUBBLEDATA& data) {
    const std::string& key = data.key;
    // Zeroing the local position also undoes the 3 units AttachFx put in front, so these covers
    // sit at the bubble's own depth.
    auto centred = [this](eng::Ref<Node>& slot, const std::string& tpl) {
        AttachFx(slot, tpl, 3);
        if (Node* n = slot.get()) n->SetLocalPosition({0, 0, 0});
    };
    if (key == "S") {
        centred(fx_cloud_obj, fx_cloud);
    } else if (key == "L") {
        centred(fx_lian_obj, fx_lian);
    } else if (key == "Suo") {
        centred(fx_suo_obj, fx_suo);
    } else if (key == "YunDian") {
        AttachFx(fx_DianDian_obj, fx_dost, 3);
        if (Node* n = fx_DianDian_obj.get()) {
            SetLocalZ(n, -1);
            Switchdost(n);
        }
    } else if (key == "Men" || key == "Men1") {
        AttachFx(SubMenObj, SubMen, 3);
        if (Node* n = SubMenObj.get()) SetLocalZ(n, -1);
        // Runs after the door is attached, so there is a node in SubMenObj to set. "Men" passes
        // true for bopen and "Men1" passes false.
        SubDoor(key == "Men", true);
    }
}

// The glow is attached for whatever key comes in, but only MF1 to MF4 set iDownType and a skin:
// "MF3" gives 3 and "skill3". Other keys leave iDownType as it was.
void BubbleObj::InitDown(const BUBBLEDATA& data) {
    AttachFx(DownBubble_energy_glowObj, DownBubble_energy_glow, 3);
    Node* glow = DownBubble_energy_glowObj.get();
    if (glow) SetLocalZ(glow, -1);
    static const char* const kKeys[] = {"MF1", "MF2", "MF3", "MF4"};
    for (int k = 0; k < 4; ++k) {
        if (data.key != kKeys[k]) continue;
        iDownType = k + 1;
        Node* energy = glow ? glow->Find("fx_energy") : nullptr;
        if (auto* sk = energy ? energy->GetComponent<eng::SkeletonAnimation>() : nullptr) sk->SetSkin("skill" + std::to_string(k + 1));
    }
}

void BubbleObj::PrepareMirrorBreak() {
    // The break waits hidden beside the bubble, so it plays where the mirror was.
    if (obj_fx_jingxiang_remove) return;
    // Parented beside the bubble rather than under it, so destroying the bubble doesn't take the
    // break along. The guard above keeps it to one per bubble.
    if (Node* brk = eng::Resources::Instantiate(fx_jingxiang_remove, node()->parent())) {
        brk->SetPosition(node()->position() + Vec3{0, 0, -10});
        brk->SetActive(false);
        obj_fx_jingxiang_remove = brk;
    }
}

// change is true when ChangeTo gives the kind to a live bubble. The "mark || change" form never
// clears a mark, which lets powers add up over several changes until ChangeTo is called with
// clear.
void BubbleObj::AttachKindEffects(KindClass kind, bool change) {
    BubbleSpawner* spawner = BubbleSpawner::Instance.get();
    switch (kind) {
        case KindClass::Mirror:
            AttachFx(fx_skilljingxiang, fx_jingxian, 0);
            PrepareMirrorBreak();
            break;
        case KindClass::Dye: AttachFx(fx_ganran_dye_obj, fx_ganran_dye, 0); break;
        case KindClass::Fire:
            // The four barrel powers use different depths so that their looks can overlap in a
            // fixed order: lightning at 5 is frontmost, then wood at 4, fire at 3 and ice at 2.
            // createfx repeats these numbers and must match them.
            AttachFx(fx_skillhuo, fx_skill_fire, 3);
            skillhuo = skillhuo || change;
            break;
        case KindClass::Lightning:
            AttachFx(fx_skilldian, fx_skill_zap, 5);
            skilldian = skilldian || change;
            break;
        case KindClass::Ice:
            AttachFx(fx_skillbing, fx_skill_ice, 2);
            if (change) {
                skillbing = true;
                if (spawner) spawner->skillBingCount = 1;
            }
            break;
        case KindClass::Wood:
            AttachFx(fx_skillmu, fx_skill_wood, 4);
            skillmu = skillmu || change;
            break;
        case KindClass::Sword:
            AttachFx(fx_mfjz, fx_mfjz_obj, 0);
            skilljiang = true;
            if (change) AttachFx(G_fx_mofa_light, fx_mofa_light, 0);
            break;
        case KindClass::MagicElf:
            AttachFx(fx_mfjl, fx_mfjl_obj, 0);
            skilljingling = true;
            if (change) AttachFx(G_fx_mofa_light, fx_mofa_light, 0);
            break;
        case KindClass::Bomb:
            AttachFx(fx_zd, fx_zd_obj, 0);
            skillzhadan = true;
            if (change) {
                if (Node* n = fx_zd.get()) n->SetLocalScale(0.64f);
                AttachFx(G_fx_mofa_light, fx_mofa_light, 0);
            }
            break;
        case KindClass::Spider:
            AttachFx(fx_zhizhu_obj, fx_zhizhu, 0);
            PlayOn(fx_zhizhu_obj.get(), "static", true);
            break;
        case KindClass::Fill: {
            AttachFx(fx_tianchong_obj, fx_tianchong, 0);
            isTianChong = true;
            ganList.clear();
            const LevelManager& level = LevelManager::Instance();
            const int barrels[4] = {level.G1, level.G2, level.G4, level.G5};
            // ganList holds positions in this array, not barrel numbers. If only G1 and G4 are 1,
            // the list is {1, 3}. isTianChong and the list must both be set before
            // tianchongRandom, which otherwise returns without choosing.
            for (int k = 0; k < 4; ++k)
                if (barrels[k] == 1) ganList.push_back(k + 1);
            tianchongRandom();
            break;
        }
        case KindClass::Laser:
            // A laser made in the launcher wears the fire look.
            AttachFx(fx_skilljiguang, change ? fx_skill_fire : fx_skill_jiguang, 3);
            skillbbb = skillbbb || change;
            break;
        default: break;
    }
}

// Below three marks the separate looks stay. The third mark swaps them for one joint look, and the
// fourth swaps that for another. Only the nodes are replaced; the marks stay set, so the next call
// still counts the earlier powers.
void BubbleObj::CombinePowers() {
    const int marks = int(skilldian) + int(skillhuo) + int(skillbing) + int(skillmu);
    if (marks < 3) return;
    DestroyFx(fx_skilldian);
    DestroyFx(fx_skillhuo);
    DestroyFx(fx_skillbing);
    DestroyFx(fx_skillmu);
    if (marks == 3) {
        AttachFx(fx_skill_3skill, fx_skill_3, 2);
    } else {
        DestroyFx(fx_skill_3skill);
        AttachFx(fx_skill_4skill, fx_skill_4, 2);
    }
}

// Asking for the current key does nothing, so effects are not replayed. With clear, earlier barrel
// powers are dropped first; without it, the new power joins them and CombinePowers may merge their
// looks.
void BubbleObj::ChangeTo(const std::string& key, bool clear) {
    if (mBubbleData.key == key) return;
    // Must be read before the clearing below, which empties the mirror slot.
    const bool hadMirror = static_cast<bool>(fx_skilljingxiang);
    if (Node* picture = render.get()) {
        if (key == "BB") picture->SetLocalPosition(picture->localPosition() + Vec3{0, 0.05f, 0});
        if (key == "JL") picture->SetActive(false);
    }
    if (clear) {
        skillhuo = skillmu = skilldian = skillbing = false;
        for (eng::Ref<Node>* fx : {&fx_skill_3skill, &fx_skillhuo, &fx_skilldian, &fx_skillbing, &fx_skillmu,
                                   &fx_skilljingxiang, &fx_zd, &fx_mfjz, &fx_mfjl})
            DestroyFx(*fx);
    }
    // Read from the new key before that key is stored, so a kind the table lacks throws while
    // mBubbleData and mType still hold the old kind.
    const int type = KindInt(key, "type");
    // A mirror's break takes precedence: a mirror turned into a booster shows the break and not
    // the booster's own effect.
    if (hadMirror) {
        if (Node* brk = obj_fx_jingxiang_remove.get()) {
            brk->SetActive(true);
            PlayOn(brk, "add", false);
        }
    } else if (type > kLastColourType) {
        if (key == "BB") PlayFX(fx_prop4, kPropFxTime, false);
        if (key == "JZ") PlayFX(fx_prop5, kPropFxTime, false);
        if (key == "JL") PlayFX(fx_prop6, kPropFxTime, false);
    }
    DestroyFx(fx_skilljingxiang);
    isCheck = true;
    // The key has to change before the calls below, since KindValue and Class look the kind up
    // through it. CombinePowers comes last because it counts the marks AttachKindEffects has just
    // set.
    mBubbleData.key = key;
    mType = type;
    ShowKind(KindValue("img"));
    AttachKindEffects(Class(), true);
    CombinePowers();
}

// The spawner draws the new key from the current one. Only key, type and sprite change here;
// attached effects and power marks stay. Without a spawner the key is kept.
void BubbleObj::ChangeToRandom() {
    PlayFX(fx_bianse, kChangeFxTime, false);
    isCheck = true;
    if (BubbleSpawner* spawner = BubbleSpawner::Instance.get()) mBubbleData.key = spawner->GetBubbleRandomKeyStep2(mBubbleData.key);
    mType = KindValue("type");
    ShowKind(KindValue("img"));
}

void BubbleObj::ReadyBubbleChange() {
    // Launcher powers keep their kind.
    if (IsLauncherPower(Class())) return;
    if (BubbleSpawner* spawner = BubbleSpawner::Instance.get()) mBubbleData.key = spawner->GetBubbleRandomKey();
    mType = KindValue("type");
    ShowKind(KindValue("img"));
}

void BubbleObj::tianchongRandom() {
    if (!isTianChong || ganList.empty()) return;
    const int r = eng::Random::Range(0, 100 * static_cast<int>(ganList.size()));
    // Each listed barrel owns a band of 100 values. With ganList {1, 3}, a draw of 130 gives index
    // 1 and so picks 3.
    iTianChongIndex = ganList[r / 100];
    PlayFX(fx_bianse, kChangeFxTime, false);
    if (auto* sk = SkeletonOf(fx_tianchong_obj.get())) sk->SetSkin(std::to_string(iTianChongIndex));
}

// Writes the grid without a range check, so row and col must be a real cell. The old cell is not
// emptied and the node is not moved; ResetPos does the moving.
void BubbleObj::SetBubble(int row, int col) {
    mBubbleData.row = row;
    mBubbleData.col = col;
    if (BubbleSpawner* spawner = BubbleSpawner::Instance.get()) spawner->BubbleArray[row][col] = node();
}

void BubbleObj::ResetPos() {
    // A tween left running would carry the bubble off its cell again after the position is set.
    // The bubble keeps its own z, as only x and y come from the cell.
    eng::Tweens::Kill(node());
    BubbleSpawner* spawner = BubbleSpawner::Instance.get();
    if (!spawner) return;
    const Vec3 anchor = spawner->GetSquare(mBubbleData.row, mBubbleData.col)->position();
    node()->SetPosition({anchor.x, anchor.y, node()->position().z});
}

// Only empty slots are filled, so effects already showing are not restarted.
void BubbleObj::createfx() {
    if (skillbing && !fx_skillbing) AttachFx(fx_skillbing, fx_skill_ice, 2);
    if (skillmu && !fx_skillmu) AttachFx(fx_skillmu, fx_skill_wood, 4);
    if (skilldian && !fx_skilldian) AttachFx(fx_skilldian, fx_skill_zap, 5);
    if (skillhuo && !fx_skillhuo) AttachFx(fx_skillhuo, fx_skill_fire, 3);
}

void BubbleObj::Switchdost(Node* obj) { PlayOn(obj, "anim" + std::to_string(eng::Random::Range(1, 5)), true); }

void BubbleObj::PlayFX(const std::string& obj, float fxtime, bool isRemove) { StartCoroutine(_PlayFX(obj, fxtime, isRemove)); }

// The name is taken by value because the coroutine still reads it after its waits, when a string
// passed by reference to PlayFX may be gone.
eng::Routine BubbleObj::_PlayFX(std::string obj, float fxtime, bool isRemove) {
    Node* self = node();
    eng::Ref<Node> fx = eng::Resources::Instantiate(obj, nullptr);
    if (!fx) co_return;
    fx->SetPosition(self->position());
    fx->SetEulerAngles(self->eulerAngles());
    co_await eng::WaitForSeconds(0.02f);
    if (!fx) co_return;

    BubbleSpawner* spawner = BubbleSpawner::Instance.get();
    Vec3 at = fx->position();
    // A row or col of -1 means the bubble has no cell, so the effect stays where the bubble was at
    // the start. Otherwise it snaps to the cell, even if the bubble itself is off centre.
    if (spawner && mBubbleData.row != -1 && mBubbleData.col != -1) {
        const Vec3 anchor = spawner->GetSquare(mBubbleData.row, mBubbleData.col)->position();
        at = anchor;
        if (obj == fx_zap_remove) at = {0, anchor.y, -20};  // the bolt spans the row
        if (obj == fx_jingxiang_remove) at.z = -20;
    }
    // These joint-power effects are centred on x 0 at the height of skill4BubbleParent, overriding
    // the cell but keeping the z chosen so far.
    if (obj == fx_4skill_bg || obj == fx_4skill_remove || obj == fx_4skill_remove2 || obj == fx_3skill_bg)
        if (Node* h = spawner ? spawner->skill4BubbleParent.get() : nullptr) at = {0, h->position().y, at.z};
    // Tested last so that it wins over the cell: these effects belong on the bubble itself.
    if (obj == fx_prop4 || obj == fx_prop5 || obj == fx_prop6 || obj == fx_4skill_ball) at = self->position();
    fx->SetPosition(at);
    if (Node* layer = spawner ? spawner->FXParent.get() : nullptr) fx->SetParent(layer);
    eng::Destroy(fx.get(), obj == fx_3skill_remove ? 1.567f : fxtime);
    co_await eng::WaitForSeconds(0.02f);

    if (obj == fx_3skill_remove) {
        // With the default skill3heTime this waits 1.8 seconds. The first effect is destroyed
        // after 1.567, so the bubble remains for roughly a quarter second more before it shrinks
        // to nothing and the second effect takes its place. This branch destroys the bubble
        // whatever isRemove says.
        co_await eng::WaitForSeconds(skill3heTime + 0.5f);
        self->SetLocalScale(0);
        if (Node* after = eng::Resources::Instantiate(fx_3skill_remove2, spawner ? spawner->FXParent.get() : nullptr)) {
            after->SetPosition(self->position());
            eng::Destroy(after, 1.667f);
        }
        eng::Destroy(self);
    } else if (obj != fx_3skill_bg && obj != fx_prop4 && isRemove) {
        // The bubble goes about 0.04 seconds after the start, while the effect plays on for
        // fxtime. fx_3skill_bg and fx_prop4 leave the bubble in place even with isRemove set.
        eng::Destroy(self);
    }
}

// Only a change to sword, elf or bomb attaches this glow, so the slot is often empty, and the call
// then does nothing.
void BubbleObj::DelG_fx_mofa_light() {
    if (eng::Node* glow = G_fx_mofa_light.get()) eng::Destroy(glow);
    G_fx_mofa_light.reset();
}
