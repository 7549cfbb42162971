/*
 * Loads the configuration tables, answers reads on them, lays out the world map and stores the
 * player's values. LocalStaticLoadData drives the start-up: the map layout, then one table after
 * another through LoadData and ParseTable, then the key cache built from a loaded table. Reads
 * come in two kinds over one number parser: Cell and its numeric forms fall back to a default,
 * while the Require forms throw ContentError. Saved values pass through PlayerPrefs under a common
 * prefix, and the map layout reads two of them to keep the saved page in step.
 */
#include "DataManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <ctime>

#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"

namespace {

// Keeps empty fields: "a,,b," gives "a", "", "b" and "". The result therefore has at least one
// entry, which lets ParseTable use the first field and subtract one from the size unchecked. The
// views point into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view TrimBlanks(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

std::string AssetPath(const std::string& table) { return "Data/" + table; }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// tm_mon counts from 0, so March, stored as 2, returns 3. If the local time cannot be had, January
// is used.
int CurrentLocalMonth() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return local ? local->tm_mon + 1 : 1;
}

// The whole text, blanks around it allowed, must be one number.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    text = TrimBlanks(text);
    // from_chars accepts no leading plus, so it is removed here: " +7 " reads as 7. The second
    // test refuses "+-7", which would otherwise pass as -7.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must reach the end of the text and fit the type. For "12a" the result is false
    // although `out` already holds 12, so a caller that needs its old value must parse into a
    // local.
    return ec == std::errc() && end == text.data() + text.size();
}

// Returns a pointer so that callers can tell an absent cell from an empty one. It stays good only
// while the table keeps that row.
const std::string* FindCell(const ConfigTable& t, const std::string& key, const std::string& column) {
    const ConfigRow* row = t.Find(key);
    if (!row) return nullptr;
    const auto it = row->find(column);
    return it == row->end() ? nullptr : &it->second;
}

}  // namespace

// ---- Table reads -----------------------------------------------------------

const ConfigRow* ConfigTable::Find(const std::string& key) const {
    const auto it = rows.find(key);
    return it == rows.end() ? nullptr : &it->second;
}

bool ParseInt(std::string_view text, int& out) { return ParseNumber(text, out); }
bool ParseFloat(std::string_view text, float& out) { return ParseNumber(text, out); }

std::string Cell(const ConfigTable& t, const std::string& key, const std::string& column) {
    const std::string* cell = FindCell(t, key, column);
    return cell ? *cell : std::string();
}

int CellInt(const ConfigTable& t, const std::string& key, const std::string& column, int def) {
    const std::string* cell = FindCell(t, key, column);
    int v = 0;
    // An empty cell is not a number, so it gives `def` just as an absent one does.
    return cell && ParseInt(*cell, v) ? v : def;
}

float CellFloat(const ConfigTable& t, const std::string& key, const std::string& column, float def) {
    const std::string* cell = FindCell(t, key, column);
    float v = 0;
    return cell && ParseFloat(*cell, v) ? v : def;
}

// The reference points into the table, so it must not be kept across a reload of that table.
const ConfigRow& RequireRow(const ConfigTable& t, const std::string& key) {
    const ConfigRow* row = t.Find(key);
    if (!row) throw ContentError(AssetPath(t.name), "no row " + Quoted(key));
    return *row;
}

namespace {

// The row is already found; `key` serves only to name it in the error.
const std::string& RequireCellOf(const ConfigTable& t, const std::string& key, const ConfigRow& row,
                                 const std::string& column) {
    const auto it = row.find(column);
    if (it == row.end())
        throw ContentError(AssetPath(t.name), "row " + Quoted(key) + " has no column " + Quoted(column));
    return it->second;
}

}  // namespace

const std::string& RequireCell(const ConfigTable& t, const std::string& key, const std::string& column) {
    return RequireCellOf(t, key, RequireRow(t, key), column);
}

namespace {

// `kind` completes the message, as in: row "3", column "Gold": "abc" is not an integer.
template <class T>
T RequireNumber(const ConfigTable& t, const std::string& key, const ConfigRow& row, const std::string& column,
                const char* kind) {
    const std::string& cell = RequireCellOf(t, key, row, column);
    T v{};
    if (!ParseNumber(cell, v))
        throw ContentError(AssetPath(t.name),
                           "row " + Quoted(key) + ", column " + Quoted(column) + ": " + Quoted(cell) + " is not " + kind);
    return v;
}

}  // namespace

int RequireInt(const ConfigTable& t, const std::string& key, const std::string& column) {
    return RequireNumber<int>(t, key, RequireRow(t, key), column, "an integer");
}

int RequireInt(const ConfigTable& t, const std::string& key, const ConfigRow& row, const std::string& column) {
    return RequireNumber<int>(t, key, row, column, "an integer");
}

float RequireFloat(const ConfigTable& t, const std::string& key, const std::string& column) {
    return RequireNumber<float>(t, key, RequireRow(t, key), column, "a number");
}

// ---- Parsing and loading ---------------------------------------------------

ConfigTable DataManager::ParseTable(const std::string& sName, std::string_view text) {
    const bool language = sName == "Language" || sName == "LanguageLogin";
    // Captions may hold commas, so the language tables are cut at the bar instead.
    const char sep = language ? '|' : ',';

    ConfigTable table;
    table.name = sName;
    const std::vector<std::string_view> lines = Split(text, '\n');
    // The first line is ignored and the second names the columns, so a shorter text gives a table
    // with a name and no rows.
    if (lines.size() < 2) return table;

    // The header's last field is an end marker, not a column.
    const std::vector<std::string_view> header = Split(lines[1], sep);
    // With the header "ID,Name,Gold,end" this is 3, so columns 1 and 2 are read. The row
    // "7,Rose,50,end" yields Name and Gold, while the shorter "7,Rose,end" yields Name alone and
    // Gold counts as absent. With Windows line ends the carriage return falls into the end marker,
    // not into a cell.
    const size_t named = header.size() - 1;

    std::unordered_map<std::string, size_t> lineOfKey;
    for (size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = Split(lines[i], sep);
        std::string key(fields[0]);
        ConfigRow row;
        // Field 0 is the key and the last field is the end marker.
        for (size_t k = 1; k + 1 < fields.size() && k < named; ++k)
            row.emplace(std::string(header[k]), std::string(fields[k]));  // a repeated column keeps the first

        // Remembers where each key first appeared, for the error below. The first blank line
        // counts as fresh too and becomes a row without cells.
        const auto [it, fresh] = lineOfKey.emplace(key, i);
        if (!fresh) {
            // Blank lines all read as (nearly) the empty key; they carry nothing, so they never clash.
            if (language || TrimBlanks(key).empty()) continue;
            throw ContentError(AssetPath(sName), "line " + std::to_string(i + 1) + ": row key " + Quoted(key) +
                                                     " repeats line " + std::to_string(it->second + 1));
        }
        table.keys.push_back(key);
        // The key is moved away here, so the copies for lineOfKey and `keys` have to be taken
        // earlier.
        table.rows.emplace(std::move(key), std::move(row));
    }
    return table;
}

ConfigTable DataManager::LoadData(const std::string& sName) {
    const std::optional<std::string> text = eng::Resources::LoadText(AssetPath(sName));
    if (!text) throw ContentError(AssetPath(sName), "table asset is missing");
    // ParseTable copies names and cells into strings, so the loaded text may go once it returns.
    // An asset that exists but is empty gives an empty table, not an error.
    return ParseTable(sName, *text);
}

void DataManager::LocalStaticLoadData() {
    // Needs no table, so the layout stands even when a load below throws.
    InitMapAndBtnData();

    dDataLanguage = LoadData("Language");
    dDataLanguageStyle = LoadData("LanguageStyle_Simplified_Chinese");
    dDataHua1 = LoadData("hua1");
    dDataHua2 = LoadData("hua2");
    dDataHua3 = LoadData("hua3");
    dDataHua4 = LoadData("hua4");

    dDataHua5 = LoadData("hua5");
    dDataHua6 = LoadData("hua6");
    dDatavideoReward = LoadData("videoReward");
    dDataPayGold = LoadData("PayGold");
    dBubble = LoadData("Bubble");
    dDataLevelTypeAndRemark = LoadData("levelTypeAndRemark");
    dDataUserLevel = LoadData("UserLevelManager");
    dDataMapBtnConfig = LoadData("MapBtnConfig");
    dDataMapBtnConfig_min = LoadData("MapBtnConfig_min");
    dDataplayvideo = LoadData("playvideo");
    // The month is taken once, at load: in March this reads "Signin_3", and it stays in use if the
    // month changes during the run.
    dDataSignin = LoadData("Signin_" + std::to_string(CurrentLocalMonth()));
    dDataSigninCount = LoadData("Signin");
    dDatashoplb = LoadData("shoplb");
    dDataBuyDaojuList = LoadData("BuyDaojuList");
    dDataSigninGG = LoadData("signinGG");
    dDataBuyDaojuRemark = LoadData("BuyDaojuRemark");
    // bGooglePay is read at this moment, so it must be set before the load; a later change does
    // not swap the tables.
    dDatazhuanpan = LoadData(bGooglePay ? "zhuanpanGG" : "zhuanpan");
    dDatazhuanpanMoney = LoadData(bGooglePay ? "zhuanpanMoneyGG" : "zhuanpanMoney");
    dDataLotteryNameTest = LoadData("LotteryNameTest");
    dDataMapReward = LoadData("MapReward");
    dDataTaskList = LoadData("TaskList");
    dDataTaskList1 = LoadData("TaskList1");
    dDataNewTaskList = LoadData("NewTaskList");
    dDataChinaPay = LoadData("ChinaPay");
    dDataSkillPriceChina = LoadData("SkillPriceChina");
    dDataSkillPrice = LoadData("SkillPrice");
    dDataLevelReward = LoadData("LevelReward");
    dDataMapicon = LoadData("Mapicon");
    dDataChinaBuyLive = LoadData("ChinaBuyLive");
    dDataSystemConfig = LoadData("SystemConfig");
    dDataSignmap31Reward = LoadData("Signmap31Reward");
    dDataSignmap31 = LoadData("Signmap31");
    dDataSignmap7 = LoadData("Signmap7");

    // Has to follow the load of "Mapicon", whose keys it copies.
    initKeyCache();
}

void DataManager::LocalStaticLoadDataForLogin() { dLoginDataLanguage = LoadData("LanguageLogin"); }

void DataManager::LocalStaticLoadDataAudio() { dDataAudio = LoadData("Audio"); }

void DataManager::initKeyCache() {
    // Cleared first, so that keys of an earlier load do not linger.
    LevelRewardDataCache.clear();
    for (const std::string& key : dDataMapicon.keys)
        if (!key.empty()) LevelRewardDataCache.insert(key);
}

// ---- World map layout ------------------------------------------------------

void DataManager::InitMapAndBtnData() {
    // The order matters: the starts are summed from the counts, the ends are copied from the
    // starts, and the level map uses both counts and starts.
    InitLMapBtnCount();
    InitLMapStarBtnID();
    InitLMapEndBtnID();
    InitLevel_Map();
}

void DataManager::InitLMapBtnCount() {
    // The counts must add up to iMaxLevelID: 2 x 10 + 2 x 15 + 22 x 25 = 600. With fewer buttons,
    // GetMapForLevelID would throw for the highest levels.
    LMapBtnCount.assign(iMapCount, 25);
    LMapBtnCount[0] = LMapBtnCount[1] = 10;
    LMapBtnCount[2] = LMapBtnCount[3] = 15;
}

void DataManager::InitLMapStarBtnID() {
    LMapStarBtnID.assign(iMapCount, 0);
    // Each start is the number of levels on the maps before it: 0, 10, 20, 35, 50, 75 and so on.
    for (int m = 1; m < iMapCount; ++m) LMapStarBtnID[m] = LMapStarBtnID[m - 1] + LMapBtnCount[m - 1];
}

// The count of levels before a map is also the number of the last level on the map before: index 2
// holds 20, and level 20 ends map 2.
void DataManager::InitLMapEndBtnID() { LMapEndBtnID = LMapStarBtnID; }

void DataManager::InitLevel_Map() {
    dDataLevel_Map.clear();
    // Map 3 starts at 20 and has 15 buttons, so levels 21 to 35 belong to it.
    for (int i = 1; i <= iMapCount; ++i)
        for (int j = 1; j <= LMapBtnCount[i - 1]; ++j) dDataLevel_Map[LMapStarBtnID[i - 1] + j] = i;

    // Keep the saved map page in step with the saved progress (0-based page
    // of the next level to play). A value with no map leaves the page alone.
    const int passed = GetUserDataI("DB_iNowPassLevelID");
    if (passed != 0 && passed < iMaxLevelID - 1) {  // passed + 1 < iMaxLevelID, for any saved value
        const auto it = dDataLevel_Map.find(passed + 1);
        // With 20 levels passed, level 21 lies on map 3, so page 2 is saved. A negative saved
        // value finds no map here.
        if (it != dDataLevel_Map.end()) SaveUserDate("DB_iNowMapID", it->second - 1);
    }
}

int DataManager::GetMapForLevelID(int indexLevel) const {
    // The clamp keeps the level inside the map's keys, as at() throws for an absent one.
    // InitLevel_Map must have run before.
    const int level = indexLevel > iMaxLevelID ? iMaxLevelID : (indexLevel < 1 ? 1 : indexLevel);
    return dDataLevel_Map.at(level);
}

// ---- Preference wrappers ---------------------------------------------------

void DataManager::SaveUserDate(const std::string& sKey, int iDate) { eng::PlayerPrefs::SetInt(SDBNO + sKey, iDate); }
// The argument's type picks the overload and with it the kind of value stored, so a key should be
// read back by the getter of that type: an int by GetUserDataI, a long long by GetUserDataT.
void DataManager::SaveUserDate(const std::string& sKey, const std::string& sDate) {
    eng::PlayerPrefs::SetString(SDBNO + sKey, sDate);
}
void DataManager::SaveUserDate(const std::string& sKey, float fDate) {
    eng::PlayerPrefs::SetFloat(SDBNO + sKey, fDate);
}
void DataManager::SaveUserDate(const std::string& sKey, long long lDate) { eng::PlayerPrefs::SetLong(SDBNO + sKey, lDate); }
int DataManager::GetUserDataI(const std::string& sKey, int iDefault) { return eng::PlayerPrefs::GetInt(SDBNO + sKey, iDefault); }
int DataManager::AddUserDataI(const std::string& sKey, long long delta) {
    // Added in 64 bits and clamped before narrowing: 2147483647 plus 5 stays 2147483647. An
    // unsaved counter starts from 0.
    const long long sum = static_cast<long long>(GetUserDataI(sKey)) + delta;
    const int v = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    SaveUserDate(sKey, v);
    return v;
}
long long DataManager::GetUserDataT(const std::string& sKey) {
    constexpr long long kLatest = 253402300799;  // 9999-12-31 23:59:59 UTC
    // An unsaved moment reads as 0, and so does a negative one.
    return std::clamp(eng::PlayerPrefs::GetLong(SDBNO + sKey, 0), 0LL, kLatest);
}
float DataManager::GetUserDataF(const std::string& sKey) { return eng::PlayerPrefs::GetFloat(SDBNO + sKey, 0); }
std::string DataManager::GetUserDataS(const std::string& sKey) { return eng::PlayerPrefs::GetString(SDBNO + sKey, ""); }
