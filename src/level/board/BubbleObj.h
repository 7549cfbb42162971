#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "level/board/BubbleKind.h"
#include "level/flow/LevelManager.h"

// One bubble on the board, in the launcher or in flight: its record, its kind
// from the "Bubble" table, its picture, the effects attached to it and the
// marks the shot, the removal and the fall rules set on it.
//
// Effect and layer templates are named by the resource paths they are
// registered under; each path is the field's own name.
class BubbleObj : public eng::Component {
public:
    // ---- Record and kind -----------------------------------------------------
    BUBBLEDATA mBubbleData;
    std::int32_t mType = 0;  // the kind's "type"

    // ---- Picture ---------------------------------------------------------------
    eng::Ref<eng::Node> render;  // carries the SpriteRenderer

    // ---- Effect templates ------------------------------------------------------
    static constexpr const char* fx_skill_fire = "fx_skill_fire";
    static constexpr const char* fx_skill_jiguang = "fx_skill_jiguang";
    static constexpr const char* fx_fire_remove = "fx_fire_remove";
    static constexpr const char* fx_fire_removejiguang = "fx_fire_removejiguang";
    static constexpr const char* fx_skill_zap = "fx_skill_zap";
    static constexpr const char* fx_zap_remove = "fx_zap_remove";
    static constexpr const char* fx_skill_ice = "fx_skill_ice";
    static constexpr const char* fx_ice_remove = "fx_ice_remove";
    static constexpr const char* fx_skill_wood = "fx_skill_wood";
    static constexpr const char* fx_wood_remove = "fx_wood_remove";
    static constexpr const char* fx_bianse = "fx_bianse";
    static constexpr const char* fx_prop4 = "fx_prop4";
    static constexpr const char* fx_prop5 = "fx_prop5";
    static constexpr const char* fx_prop6 = "fx_prop6";
    static constexpr const char* fx_mfjl_remove = "fx_mfjl_remove";
    static constexpr const char* fx_bing_remove = "fx_bing_remove";
    static constexpr const char* fx_jingxiang_remove = "fx_jingxiang_remove";
    static constexpr const char* fx_kongqi_remove = "fx_kongqi_remove";
    static constexpr const char* fx_shitou_remove = "fx_shitou_remove";
    static constexpr const char* fx_guadian_remove = "fx_guadian_remove";
    static constexpr const char* fx_muqiu_remove = "fx_muqiu_remove";
    static constexpr const char* fx_3skill_ball = "fx_3skill_ball";
    static constexpr const char* fx_3skill_remove = "fx_3skill_remove";
    static constexpr const char* fx_3skill_bg = "fx_3skill_bg";
    static constexpr const char* fx_3skill_remove2 = "fx_3skill_remove2";
    static constexpr const char* fx_4skill_remove = "fx_4skill_remove";
    static constexpr const char* fx_4skill_ball = "fx_4skill_ball";
    static constexpr const char* fx_4skill_bg = "fx_4skill_bg";
    static constexpr const char* fx_4skill_remove2 = "fx_4skill_remove2";
    static constexpr const char* fx_jingxian = "fx_jingxian";  // the mirror
    static constexpr const char* fx_tieci = "fx_tieci";
    static constexpr const char* fx_bigElf_remove = "fx_bigElf_remove";
    static constexpr const char* fx_elfin_remove = "fx_elfin_remove";
    static constexpr const char* fx_bomb_remove = "fx_bomb_remove";
    static constexpr const char* fx_end_pop_boom = "fx_end_pop_boom";
    static constexpr const char* fx_bigElf = "fx_bigElf";
    static constexpr const char* fx_elfin = "fx_elfin";
    static constexpr const char* fx_BossHuangChong = "fx_BossHuangChong";
    static constexpr const char* snail_bglight = "snail_bglight";
    static constexpr const char* fx_cloud = "fx_cloud";
    static constexpr const char* fx_suo = "fx_suo";
    static constexpr const char* fx_suo_1_remove = "fx_suo_1_remove";
    static constexpr const char* fx_suo_2_remove = "fx_suo_2_remove";
    static constexpr const char* fx_dost = "fx_dost";
    static constexpr const char* fx_dost_remove = "fx_dost_remove";
    static constexpr const char* fx_dost_fly = "fx_dost_fly";
    static constexpr const char* fx_lian = "fx_lian";
    static constexpr const char* fx_tianchong = "fx_tianchong";
    static constexpr const char* fx_ganran = "fx_ganran";
    static constexpr const char* fx_ganran_remove = "fx_ganran_remove";
    static constexpr const char* fx_zhizhu = "fx_zhizhu";
    static constexpr const char* fx_zhizhu_play = "fx_zhizhu_play";
    static constexpr const char* fx_ganran_dye = "fx_ganran_dye";
    // One per colour 1..5.
    static constexpr std::array<const char*, 5> fx_ranse_remove = {"fx_ranse_remove1", "fx_ranse_remove2", "fx_ranse_remove3",
                                                  "fx_ranse_remove4", "fx_ranse_remove5"};
    static constexpr std::array<const char*, 5> fx_ranse_ball = {"fx_ranse_ball1", "fx_ranse_ball2", "fx_ranse_ball3", "fx_ranse_ball4",
                                                "fx_ranse_ball5"};
    static constexpr const char* fx_mfjz_obj = "fx_mfjz_obj";  // the magic sword
    static constexpr const char* fx_mofajian_remove = "fx_mofajian_remove";
    static constexpr const char* fx_mfjl_obj = "fx_mfjl_obj";  // the magic elf
    static constexpr const char* fx_zd_obj = "fx_zd_obj";      // the bomb
    static constexpr const char* fx_cloud_remove = "fx_cloud_remove";
    static constexpr const char* fx_pop = "fx_pop";
    static constexpr const char* fx_skill_3 = "fx_skill_3";
    static constexpr const char* fx_skill_4 = "fx_skill_4";
    static constexpr const char* fx_suiji = "fx_suiji";
    static constexpr const char* fx_mofa_light = "fx_mofa_light";
    static constexpr const char* fx_mofa_elf_select = "fx_mofa_elf_select";
    static constexpr const char* DownBubble_energy_glow = "DownBubble_energy_glow";
    static constexpr const char* DownBubble_energy_glowFly = "DownBubble_energy_glowFly";
    // The energy ball flying to barrel 1, 2, 4 or 5.
    static constexpr std::array<const char*, 4> DownBubble_energy_glowFlyObj = {"DownBubble_energy_glowFlyObj1", "DownBubble_energy_glowFlyObj2",
                                                               "DownBubble_energy_glowFlyObj3", "DownBubble_energy_glowFlyObj4"};
    static constexpr const char* SubMen = "SubMen";  // the door
    static constexpr const char* fx_flyobj = "fx_flyobj";

    // ---- Effects attached to this bubble -----------------------------------------
    eng::Ref<eng::Node> obj_fx_jingxiang_remove;  // the mirror break, hidden until the mirror breaks
    eng::Ref<eng::Node> fx_bigElfObj, fx_elfinObj;
    eng::Ref<eng::Node> fx_cloud_obj, fx_suo_obj, fx_DianDian_obj, fx_lian_obj, fx_tianchong_obj;
    eng::Ref<eng::Node> fx_ganran_obj, fx_zhizhu_obj, fx_zhizhu_play_obj, fx_ganran_dye_obj;
    eng::Ref<eng::Node> fx_mfjz, fx_mfjl, fx_zd;
    eng::Ref<eng::Node> fx_skillhuo, fx_skilljiguang, fx_skillmu, fx_skilldian, fx_skillbing, fx_skilljingxiang;
    eng::Ref<eng::Node> fx_skill_3skill, fx_skill_4skill;
    eng::Ref<eng::Node> G_fx_mofa_light, fx_mofa_elf_selectObj;
    eng::Ref<eng::Node> DownBubble_energy_glowObj;
    eng::Ref<eng::Node> SubMenObj;
    eng::Ref<eng::Node> fx_flyobj_;

    // ---- Launcher powers -----------------------------------------------------------
    bool skillhuo = false;   // fire
    bool skillmu = false;    // wood
    bool skilldian = false;  // lightning
    bool skillbing = false;  // ice
    bool skillbbb = false;   // laser
    bool skillzhadan = false;
    bool skilljingling = false;
    bool skilljiang = false;

    // ---- Removal and state marks ---------------------------------------------------
    bool isReadyRemove = false, isRemove = false, isFall = false;
    bool isCheck = false;  // visited by a search, or just changed kind
    bool isAddScore = true;  // a removed bubble scores itself unless its group or a power scored it
    bool isRemoveBy2he = false, isRemoveBy3he = false, isRemoveBy4he = false;
    bool isRemoveByShangdian = false, isRemoveByMuQiu = false, isRemoveByJingling = false, isRemoveByBing = false;
    bool isRemoveByHuo = false, isRemoveByTiechi = false, isRemoveByzhadan = false, isRemoveBybbb = false;
    bool isRemoveByJian = false, isRemoveByDBHUO = false;
    bool isSuoZhe = false;
    bool fxCloudIsRemove = false, fxganranIsRemove = false;
    bool bwin100fen = false;
    std::int32_t iRemoveIndex = 0;
    float skill3heTime = 1.3f;
    float skill3hebgTime = 2.67f;
    float skill4heTime = 1.3f;

    // ---- Fill, door, under-layer, fly and boss state -----------------------------------
    std::vector<std::int32_t> ganList;  // barrels a fill bubble can charge (1, 2, 3, 4 = barrels 1, 2, 4, 5)
    std::int32_t iTianChongIndex = 0;
    std::int32_t iTianChong = 0;
    bool isTianChong = false;
    bool bMenOpen = false;
    std::int32_t iDownType = 0;  // barrel the under-layer's energy flies to, 0 for none
    bool bflyobjstate = false;
    bool bflyobjstatePeople = false;
    bool b_BossHuangChong = false;
    bool BbossInit = false;
    bool bmuBoss5 = false;

    // ---- Initialisation -------------------------------------------------------------
    void InitData(BUBBLEDATA data, bool isReady, bool bBoss);
    void InitDataFly(BUBBLEDATA data);
    void InitTop(const BUBBLEDATA& data);   // cloud, chain, lock, dust or door laid over the bubble
    void InitDown(const BUBBLEDATA& data);  // the energy under-layer

    // ---- Changes of kind -------------------------------------------------------------
    void ChangeTo(const std::string& key, bool clear);
    void ChangeToRandom();
    void ReadyBubbleChange();
    void tianchongRandom();  // a fill bubble picks the barrel it charges

    // ---- Place -------------------------------------------------------------------------
    void SetBubble(int row, int col);
    void ResetPos();
    void createfx();  // re-attaches missing power effects for the set powers

    // ---- Effects -----------------------------------------------------------------------
    // Plays an effect template for fxtime seconds, placed for this bubble; with
    // isRemove the bubble goes with it.
    void PlayFX(const std::string& obj, float fxtime, bool isRemove);
    // Loops a random one of the dust animations on obj.
    void Switchdost(eng::Node* obj);
    // The elf piece or boss figure of the bubble's kind.
    void ShowElfCenter(const BUBBLEDATA& data);

    // removal (match/BubbleObjRemove.cpp)
    // Starts removing this bubble; a second request is ignored.
    void RemoveBubble(bool isFallBubble, float delaytime, bool bskill, bool bboss3Kill);
    eng::Routine remove(float time, bool bBoss3Remove);  // the bubble's own removal, started by RemoveBubble
    eng::Routine PlayRemoveGround(float time);           // after time, the bubble's own cloud and web pop
    void AddScore(std::int32_t score);                   // counted only while isAddScore is set
    void fx_mofa_elf_selectFunc();                       // the colour copy's selection glow

    // covers, spiders, dye, dust and the energy under-layer (match/BubbleObjCovers.cpp)
    void PlayRemoveCloud();   // pops the cloud once
    void PlayRemoveGanran();  // pops the web once
    void AddTop();            // spins a web, unless one is on
    // Dyes this bubble with changeKey (a plain colour, else a random level
    // colour) and, a moment later, the coloured bubbles of its two rings.
    void Ranse(const std::string& changeKey);
    void ReturnYaping();
    void SwitchZhiZhu(eng::Node* obj, const std::string& AniName);  // AniName once, then an idle pose
    void PlayZhiZhuSi(eng::Node* obj);                                // this spider spits a web at obj
    void removesuo();                                                 // breaks the lock, the bubble stays
    void SubDoor(bool bopen, bool binit);                             // sets the door, or toggles it
    void removemen();                                                 // takes an open door away
    void diandian();                       // the removed dust bubble's flyer removes one other bubble
    void DustHit();                        // the flyer arrives: a cover takes the hit, or the bubble goes
    void AddMofaball(std::int32_t iDownType);  // the energy ball flies to its barrel

    // powers and boss the removal calls (powers/BubbleObjPowers.cpp)
    void checkSkill();
    void SwitchAniMax(eng::Node* obj, const std::string& AniName, bool bboss);
    void CheckBoosCutHp(std::int32_t iNumber);
    void FXELFIN(bool bBig);

    // powers: the area effects around this bubble
    void RemoveHuo();           // fire
    void RemoveShandian();      // lightning
    void RemoveBing();          // ice
    void RemoveMu();            // wood
    void RemoveBongbongbong();  // laser
    void RemoveZhadan();        // bomb
    // The wood effect's removal of one target; only its first boss body takes a hit.
    void RemoveBoss5mu(eng::Node* obj, float fdelay);
    void scaleFX();  // hides the bubble and its power marks at once

    // falls (match/BubbleObjFall.cpp)
    // Leaves the board as a physics body that drops towards the barrels; on a
    // fly level the bubble first hops up.
    // Moves a bubble into the falling layer as a dynamic body with the fall settings.
    static eng::Rigidbody2D* MakeFallingBody(eng::Node* ball);
    void FallBubble(bool bisFlyLevel);

    // shot
    void DelG_fx_mofa_light();  // a sword or elf shot leaves its glow behind when fired

    // What this bubble's kind does: its "attributes" in the "Bubble" table.
    KindClass Class() const { return ClassOfKind(mBubbleData.key); }

    // the fly level's elf and deadline (fly/BubbleObjFly.cpp)
    void FlyReady();                     // the elf winds up, then flies (Fly2)
    void Fly2();                         // the walk along the planned route starts
    void BubbleFlyAnimationFlyStop();    // the elf lands, then hovers (BubbleFlyAnimationStatic)
    void BubbleFlyAnimationStatic();
    // The rising deadline of a fly level reaches this bubble: the second touch drops it.
    void OnTriggerEnter2D(eng::Collider2D* other) override;
    static constexpr const char* kDeadlineTag = "flybg";

    // boss (powers/BubbleObjPowers.cpp)
    eng::Node* bGetBoss() const;  // the first neighbour cell holding the boss body, or none
    void Boss3Change();           // the boss re-draws this layout bubble within its family
    // The keys the boss may re-draw `key` to: the five colours (by the kind's type),
    // "F" to "K", or "O", "L", "M", "N"; empty for a key of no family.
    static const std::vector<std::string>& BossFamily(const std::string& key);

private:
    eng::Routine _PlayFX(std::string obj, float fxtime, bool isRemove);
    // Instantiates a template at this bubble, `inFront` units towards the camera, as its child.
    eng::Node* AttachFx(const std::string& tpl, float inFront);
    // Replaces the node in `slot` by a fresh instance of `tpl`.
    void AttachFx(eng::Ref<eng::Node>& slot, const std::string& tpl, float inFront);
    void AttachKindEffects(KindClass kind, bool change);
    void PrepareMirrorBreak();  // only a bubble that wears a mirror can show the break
    void CombinePowers();
    void ShowKind(int img);  // sprite for the kind's "img"
    int KindValue(const char* column) const;  // of this bubble's kind
    static void DestroyFx(eng::Ref<eng::Node>& slot);  // destroys the effect in slot and empties it
};
