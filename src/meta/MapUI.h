#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

// The map's screen controller: the top bar with lives, gold and the second
// balance; the page name and the page buttons; the star-chest bar of the page
// on show with its red dots; the side buttons; the back key.
class MapUI : public eng::Component {
public:
    static inline eng::Ref<MapUI> action;
    static inline int OldGold = 0, OldGB = 0;  // the numbers on show

    int iMapIndex = 0;  // page on show, 0-based
    int iTimeAd = 30, iTimeAdMax = 30, iTimefinger = 10, iTimefingerMax = 10;
    int iRtime = 0;  // seconds to the next life
    bool isCanQiandao = false, isCanXinshoulibao = false, isCanShouchong = false;

    eng::Ref<eng::Text> GoldText, GBText, LoveText, TimeCalcText, InfiniteTimeText;
    eng::Ref<eng::Text> TimeFull, MapNameRemark, CNMapNameRemark, StarText, StarRemark, daoJiShiTime;
    eng::Ref<eng::Node> LoveTimeObj, LoveInfiniteTimeObj, LeftIcon, RightIcon, MapRewardBtn;
    eng::Ref<eng::Image> ChestImage;
    eng::Ref<eng::Node> RenwuHongDian, mapBtnHongdian, mapQianDaoHongdian, mapVideoRewardHongdain;
    eng::Ref<eng::Node> mapTaskHongdian;
    eng::Ref<eng::Node> GGqiandaoBtn;     // the store sign-in, offered while today's day waits  // a task of the day waits to be claimed, or the day's list to be drawn
    eng::Ref<eng::Node> LodingUI, AdMask;

    void Start() override;
    void Update() override;

    // The page the map opens on: the current map on the first visit, else the
    // page of the level just played (of the next one after a win).
    static int StartPage();

    void GoMap(int index);
    void GoLeftMap();
    void GoRightMap();
    // The page under the view changed (a drag, the wheel, a walk).
    void PageShown(int index);
    void SetMapName(int index);
    void ResRewardMap(int _index);
    // Whether chest iIndex (1 to 3) of map iMapID (1-based) opens with iMapStart stars.
    static bool GetRewardFlag(int iMapID, int iIndex, int iMapStart);
    // The chest picture for stars of total: "Img/levelmap/level_starcatcher_" + 0 to 3.
    static std::string ChestPicture(int stars, int total);
    // "A1" and "A2" of a caption replaced by the first and last level of map m (1-based).
    static std::string WithLevels(std::string text, int m);
    void MapRewardHondianRes(int _index);
    // The sign-in red dot: shown while today's seven-day prize waits.
    void RefreshSignDot();
    void RefreshGGSign();
    void LoadGold(bool bUpdate, bool bType = true);
    void LoadGB(bool bUpdate, bool bType = true);
    void LoadLove();
    void ShowLodingUI();
    void ShowAdMask();
    void ChangeScenceGame();
    // The top bar and the side buttons act only when nothing else is going on.
    static bool CanAct();

    // "mm:ss" of the life countdown; "hh:mm:ss" (days as hours) of an unlimited period.
    static std::string FormatCountdown(int seconds);
    static std::string FormatLongCountdown(int seconds);

private:
    void InitShowGuan();
    // The sign-in rules open their panels, and the start panel, through the map.
    static void ConnectSignIn();
    void RateUsReward();
    eng::Routine LoveRoutine();
    eng::Routine Countdown24h(int left);
    eng::Routine CountTo(eng::Ref<eng::Text> text, std::string key, int* shown);
    eng::Routine AdMaskRoutine();
};
