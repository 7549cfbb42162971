#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ContentError.h"
#include "engine/Singleton.h"

// One row of a configuration table: column name -> cell text.
using ConfigRow = std::unordered_map<std::string, std::string>;

// A configuration table as shipped in "Data/<name>": rows by key, cells as text.
struct ConfigTable {
    std::string name;                                 // table name, e.g. "Bubble"
    std::unordered_map<std::string, ConfigRow> rows;  // row key -> row
    std::vector<std::string> keys;                    // row keys in file order, each once

    bool Has(const std::string& key) const { return rows.count(key) != 0; }
    const ConfigRow* Find(const std::string& key) const;  // null when there is no such row
    size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
};

// Lenient reads: an absent row or column reads as "" (or def); so does a cell
// that is not a number, for the numeric forms.
std::string Cell(const ConfigTable& t, const std::string& key, const std::string& column);
int CellInt(const ConfigTable& t, const std::string& key, const std::string& column, int def = 0);
float CellFloat(const ConfigTable& t, const std::string& key, const std::string& column, float def = 0);

// Trusted reads: an absent row or column, or a cell that is not a number,
// throws ContentError naming "Data/<table>", the row and the column.
const ConfigRow& RequireRow(const ConfigTable& t, const std::string& key);
const std::string& RequireCell(const ConfigTable& t, const std::string& key, const std::string& column);
int RequireInt(const ConfigTable& t, const std::string& key, const std::string& column);
float RequireFloat(const ConfigTable& t, const std::string& key, const std::string& column);
// The same read on a row already found by RequireRow(t, key), for paths that read several columns.
int RequireInt(const ConfigTable& t, const std::string& key, const ConfigRow& row, const std::string& column);

// Whole-text number parsing used by the reads above (surrounding blanks allowed).
bool ParseInt(std::string_view text, int& out);
bool ParseFloat(std::string_view text, float& out);

// The shared holder of the configuration tables, the world-map layout arrays,
// the preference wrappers and the app-wide run-time flags.
class DataManager : public eng::Singleton<DataManager> {
    friend class eng::Singleton<DataManager>;

public:
    static constexpr int iMapCount = 26;     // world map pages
    static constexpr int iMaxLevelID = 600;  // highest map level number

    // ---- Loading ----------------------------------------------------------
    // Parses a table text. "Language" and "LanguageLogin" split on '|', every
    // other table on ','. A repeated row key keeps the first row in the
    // language tables and throws ContentError in every other table (lines
    // counted from 1, as an editor shows them); repeated blank lines are harmless.
    static ConfigTable ParseTable(const std::string& sName, std::string_view text);
    // Reads and parses the asset "Data/<sName>"; ContentError when it is missing.
    static ConfigTable LoadData(const std::string& sName);

    // The full start-up load. Throws ContentError at the first missing or
    // malformed table; the tables before it stay loaded, the later ones are not.
    void LocalStaticLoadData();
    void LocalStaticLoadDataForLogin();  // "LanguageLogin"
    void LocalStaticLoadDataAudio();     // "Audio"

    // Map layout arrays from constants, then the saved-map fix-up.
    void InitMapAndBtnData();
    // 1-based map of a level; levels above iMaxLevelID count as iMaxLevelID,
    // levels below 1 as level 1.
    int GetMapForLevelID(int indexLevel) const;

    // ---- Preference wrappers: every key goes under the "168" prefix --------
    static void SaveUserDate(const std::string& sKey, int iDate);
    static void SaveUserDate(const std::string& sKey, const std::string& sDate);
    static void SaveUserDate(const std::string& sKey, float fDate);
    static void SaveUserDate(const std::string& sKey, long long lDate);  // moments: 64-bit Unix seconds
    static int GetUserDataI(const std::string& sKey, int iDefault = 0);  // iDefault when the key was never saved
    // Adds to a saved counter and returns the new value, held within the
    // 32-bit range: a damaged saved value never makes the sum overflow.
    static int AddUserDataI(const std::string& sKey, long long delta);
    // A saved moment in Unix seconds, held to years 1970 to 9999 so that clock
    // arithmetic on a damaged value cannot overflow.
    static long long GetUserDataT(const std::string& sKey);
    static float GetUserDataF(const std::string& sKey);
    static std::string GetUserDataS(const std::string& sKey);

    // ---- Tables -----------------------------------------------------------
    ConfigTable dBubble;
    ConfigTable dDataLevelTypeAndRemark;
    ConfigTable dDataUserLevel;
    ConfigTable dDataMapBtnConfig;
    ConfigTable dDataMapBtnConfig_min;
    ConfigTable dDataplayvideo;
    ConfigTable dDataAudio;
    ConfigTable dDataPayGold;
    ConfigTable dDatashoplb;
    ConfigTable dDataLanguage;
    ConfigTable dLoginDataLanguage;
    ConfigTable dDataLanguageStyle;
    ConfigTable dDataSignin;  // "Signin_" + current month
    ConfigTable dDataSigninCount;
    ConfigTable dDataSigninGG;
    ConfigTable dDataBuyDaojuList;
    ConfigTable dDataBuyDaojuRemark;
    ConfigTable dDatazhuanpan;       // "zhuanpanGG" with bGooglePay, else "zhuanpan"
    ConfigTable dDatazhuanpanMoney;  // "zhuanpanMoneyGG" with bGooglePay, else "zhuanpanMoney"
    ConfigTable dDataLotteryNameTest;
    ConfigTable dDataMapReward;
    ConfigTable dDataTaskList;
    ConfigTable dDataTaskList1;
    ConfigTable dDataNewTaskList;
    ConfigTable dDataChinaPay;
    ConfigTable dDataSkillPriceChina;
    ConfigTable dDataSkillPrice;
    ConfigTable dDataLevelReward;
    ConfigTable dDataMapicon;
    ConfigTable dDataChinaBuyLive;
    ConfigTable dDataSystemConfig;
    ConfigTable dDataSignmap31;
    ConfigTable dDataSignmap31Reward;
    ConfigTable dDataSignmap7;
    ConfigTable dDataHua1, dDataHua2, dDataHua3, dDataHua4, dDataHua5, dDataHua6;
    ConfigTable dDatavideoReward;

    // ---- Derived ----------------------------------------------------------
    std::unordered_set<std::string> LevelRewardDataCache;  // row keys of "Mapicon"
    std::vector<int> LMapBtnCount;                         // buttons per map (26)
    std::vector<int> LMapStarBtnID;                        // 0-based first level of each map
    std::vector<int> LMapEndBtnID;                         // level that ends the previous map
    std::unordered_map<int, int> dDataLevel_Map;           // level (1-based) -> map (1-based)

    // ---- Run-time values --------------------------------------------------
    // Lives
    int iLoveMaxAll = 5;
    int iLoveUse = 1;
    bool StarGameFlage = false;
    // Dare run
    int iDareCount = 0;
    int iDareBushu = 0;
    int iDareScore = 0;
    // Level play
    bool bLiuhai = false;  // notched screen
    bool bFirstLose = true;
    bool bPlayzhizhuOne = true;
    bool byaping = false;
    bool bopenMaxGuide = false;
    bool bForced_guidance = false;
    // Scenes and windows (window and scene types as their integer values; -1: none)
    int ChangeSceneType = 0;
    int EBuyLiveSale = -1;
    int NextOpenUI = -1;
    int OpenPlayForLive = -1;
    bool bUiIsOpen = false;
    bool bLoginGame = false;
    bool isUpdateWinData = false;
    bool bRateUsUIOpen = false;
    bool bAutoOpen = false;
    bool bGrilMoveing = false;
    bool bplayExitMap = false;
    bool bLevel3OpenPlay = false;
    bool bOpenPlayforSign = false;
    bool bAutoOpenSigninUI = false;  // the monthly calendar opened by itself
    bool Openplay1 = false;
    bool bclicktow = false;
    bool bOpenReward7 = false;
    int iSelectMapRewardID = 1;
    // What comes next when a window closes (read by the window close continuation)
    bool bBuyLiveSale = false;
    bool bexitGameScene = false;
    bool bAutoPlayGame = false;
    bool bChinaShopUIopen1 = false;
    bool bopenBuySkillUI = false;
    bool bopenBuySkillUI1 = false;
    bool bOpenplay1 = false;
    bool bNewTaskOpenPlay = false;
    bool bSigninUICloseOpen = false;
    bool bCloseSaleOpenPlayUI = false;
    bool bSaleAdPay2 = false;
    bool bClosePlayUIOpenSale = false;
    bool bcdkeyReward = false;
    // Store, sales and adverts
    std::string BuyDaojuID;
    bool ChinaShopOpenZuanshi = false;
    bool ChinaShopOpendaoju = false;
    bool ChinaShopOpen = false;
    bool ChinaShopbGBBuy = false;
    bool bBuyLB = false;
    bool bBuyLi1 = false;
    bool bBuyLi2 = false;
    bool PlayGameOpenSale = false;
    bool SaleChangeMapWin = false;
    bool SaleChangeMapLose = false;
    bool bAdRewardPlay = false;
    bool bAdRewardLose = false;
    bool bAdRewardHome = false;
    bool bShowAdisVideo = false;  // the advert network has a video ready
    int iNoticePanelType = 0;     // what the notice panel is about (3: the video ladder)
    // Build and platform
    std::string sversionCode = "0";
    bool bisTestPack = false;
    bool bInitDevConfig2 = false;
    bool bPayState = true;
    bool bGooglePay = true;
    bool bgooglejy = true;
    bool bChinaIos = true;
    bool bhanguoTestConfig = true;
    bool isLaunch = true;
    bool bShowHaopingLogin = true;
    bool bOpenNewPayMode = true;
    bool bLogo = true;
    bool bLogo_ = true;

    // ---- Class-wide values ------------------------------------------------
    static inline const std::string SDBNO = "168";  // prefix of every saved key
    static inline int iSkillOpenType = 1;
    static inline bool bbeibaoFlay = true;
    static inline int SelectLevel = 0;
    static inline int iFirstLoginGameLoadCloud = 0;
    static inline std::string sale_adKey;
    static inline const std::string PAGE_SWITCHIN = "switchin";
    static inline const std::string PAGE_PAY = "pay";
    static inline const std::string PAGE_SPLASH = "splash";
    static inline const std::string PAGE_HOME = "home";
    static inline const std::string PAGE_MAIN = "main";
    static inline const std::string PAGE_PAUSE = "pause";
    static inline const std::string PAGE_EXIT = "exit";
    static inline const std::string PAGE_SUCCESS = "success";
    static inline const std::string PAGE_FAILED = "failed";
    static inline const std::string PAGE_GIFT = "gift";

protected:
    DataManager() = default;  // the shared one is Instance()

private:
    void InitLMapBtnCount();
    void InitLMapStarBtnID();
    void InitLMapEndBtnID();
    void InitLevel_Map();
    void initKeyCache();
};
