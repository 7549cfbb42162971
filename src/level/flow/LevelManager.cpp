/*
 * Turns a level number into a playable level: it works out the document's name, parses the JSON
 * text, checks the members and fills the LevelManager fields from them. LoadLevelData resets the
 * per-level state first, then reads the required members, where a fault throws ContentError, and
 * the optional groups, which keep what was read before a fault in their shape. With bWwwDataFlag
 * set it runs twice: the first call starts LoadAsset, which fetches, waits, parses and calls back
 * with the document. LevelFileReader does the type and range checks for both routes. The last
 * functions keep a dare run in the user data, so that it can be picked up again.
 */
#include "level/flow/LevelManager.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "data/ContentError.h"
#include "data/DataManager.h"
#include "data/UserLevelManager.h"
#include "data/UserManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "level/board/BubbleSpawner.h"

using nlohmann::json;

// The hooks look the singleton up when they run and not here, while it is still being constructed.
LevelManager::LevelManager() {
    UserManager::Hooks& user = UserManager::Instance().hooks;
    user.OpenNewLevel = [] { LevelManager::Instance().bOpenNewLevel = true; };
    user.GoNextMap = [] { LevelManager::Instance().bGoNextMap = true; };
    UserLevelManager::Instance().hooks.PlayedLevel = [] { return LevelManager::Instance().iNowSelectLevelIndex; };
}

namespace {

// A boss draw adds 1 .. kBossCount to kBossEntryLevel, so each of those numbers needs a level
// document.
constexpr int kBossCount = 10;

// What the game can play: beyond these a level would run for ever (its win
// plays a bonus shot per shot left), overflow a score, or ask for a goal the
// board cannot hold.
constexpr int kMostShots = 999;
constexpr int kMostScore = 10'000'000;
// Counts the full rectangle although odd rows are one cell shorter, so this is a ceiling and not
// the exact number of cells.
constexpr int kMostGoal = BubbleSpawner::rows * BubbleSpawner::cols;
// Together with kMostColours this bounds the sum of all weights at 100 * 10,000 = 1,000,000, which
// fits an int.
constexpr int kMostWeight = 10'000;
constexpr std::size_t kMostColours = 100;


// Where a member sits in the document ("Star", "bubble[12]"). Only a fault spells it out, so
// reading an item builds no text.
struct Path {
    // Implicit on purpose of use: callers pass "Star", or "" for the document itself. Only the
    // pointer is kept, so the text must outlive the Path, as a literal does.
    Path(const char* list) : list(list) {}
    Path(const char* list, std::size_t item) : list(list), item(item), isItem(true) {}
    std::string str() const { return isItem ? std::string(list) + "[" + std::to_string(item) + "]" : list; }

    const char* list;
    std::size_t item = 0;
    bool isItem = false;
};

// An empty path stands for the document root and adds no dot: "" and "Star" give "Star", while
// item 12 of "bubble" and "x" give "bubble[12].x".
std::string Join(const Path& path, const char* name) {
    const std::string p = path.str();
    return p.empty() ? name : p + "." + name;
}
std::string Quote(const std::string& path) { return "\"" + path + "\""; }

// Strings keep their JSON quotes through dump(), so a fault can tell the text "5" from the number
// 5.
std::string Describe(const json& v) {
    switch (v.type()) {
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::null: return "null";
        case json::value_t::string: return "the text " + v.dump();
        case json::value_t::boolean: return v.dump();
        default: return "the number " + v.dump();
    }
}

// A value of the right shape that the game cannot play. The optional groups
// do not swallow it: a bad cell or kind anywhere refuses the whole file.
class LevelRangeError : public ContentError {
public:
    using ContentError::ContentError;
};

// Reads the members of one level document; every fault names the file and the member path
// ("Star.star2", "bubble[12].x").
class LevelFileReader {
public:
    LevelFileReader(const std::string& file, const json& doc) : file_(file) {
        if (!doc.is_object()) Fail("the document is " + Describe(doc) + ", expected an object");
    }

    // Being noreturn lets the value-returning readers below end in a fault without a dummy return.
    [[noreturn]] void Fail(const std::string& detail) const { throw ContentError(file_, detail); }
    // Unlike Fail, this one passes through GuardedGroup and stops the load even from inside an
    // optional group.
    [[noreturn]] void OutOfRange(const std::string& detail) const { throw LevelRangeError(file_, detail); }

    // The result refers into the document and is valid only while that document stays unchanged.
    const json& Member(const json& obj, const Path& path, const char* name) const {
        const auto it = obj.find(name);
        if (it == obj.end()) Fail("missing member " + Quote(Join(path, name)));
        return *it;
    }

    void RequireObject(const json& v, const Path& path) const {
        if (!v.is_object()) Fail(Quote(path.str()) + " is " + Describe(v) + ", expected an object");
    }

    const json& Object(const json& obj, const Path& path, const char* name) const {
        const json& v = Member(obj, path, name);
        if (!v.is_object()) Fail(Quote(Join(path, name)) + " is " + Describe(v) + ", expected an object");
        return v;
    }

    // A JSON integer number; a quoted number is refused.
    int Int(const json& obj, const Path& path, const char* name) const {
        const json& v = Member(obj, path, name);
        // The parser stores non-negative integers as unsigned and negative ones as signed, hence
        // two branches. 3000000000 fails the first test, is kept out of the second, and ends in
        // the fault below; 2.0 is a floating-point value and ends there too.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() <= INT_MAX) return static_cast<int>(v.get<std::uint64_t>());
        if (v.is_number_integer() && !v.is_number_unsigned()) {
            const std::int64_t x = v.get<std::int64_t>();
            if (x >= INT_MIN && x <= INT_MAX) return static_cast<int>(x);
        }
        Fail(Quote(Join(path, name)) + " is " + Describe(v) + ", expected a 32-bit integer number");
    }

    // A JSON integer number within lo .. hi.
    int IntIn(const json& obj, const Path& path, const char* name, int lo, int hi) const {
        // A wrong type is an ordinary fault, which an optional group may survive; a wrong size is
        // a range fault, which it may not.
        const int v = Int(obj, path, name);
        if (v < lo || v > hi)
            OutOfRange(Quote(Join(path, name)) + " is " + std::to_string(v) + ", outside " + std::to_string(lo) + " .. " +
                       std::to_string(hi));
        return v;
    }

    // A kind the "Bubble" table knows ("@" too where the list allows it).
    void RequireKind(const std::string& key, const Path& path, const char* name, bool anyColour) const {
        // Accepted before the table is consulted, since "@" stands for a colour to be drawn from
        // "ObjChance" and not for a kind of its own.
        if (anyColour && key == "@") return;
        const ConfigTable& kinds = DataManager::Instance().dBubble;
        // Without this test an unloaded table would make every kind look unknown and put the blame
        // on the level file.
        if (kinds.empty()) OutOfRange("the \"Bubble\" table is not loaded, so " + Quote(Join(path, name)) + " cannot be checked");
        if (!kinds.Has(key))
            OutOfRange(Quote(Join(path, name)) + " is " + Quote(key) + ", not a kind of the \"Bubble\" table");
    }

    // The text of a string or a number member.
    std::string Text(const json& obj, const Path& path, const char* name) const {
        const json& v = Member(obj, path, name);
        if (v.is_string()) return v.get<std::string>();
        // A key written as the bare number 7 becomes "7", the same as if it had been quoted.
        if (v.is_number()) return v.dump();
        Fail(Quote(Join(path, name)) + " is " + Describe(v) + ", expected a text or a number");
    }

    // A decimal integer given as a string or as a number.
    int TextInt(const json& obj, const Path& path, const char* name) const {
        const json& v = Member(obj, path, name);
        int out = 0;
        if (v.is_string() && ParseInt(v.get_ref<const std::string&>(), out)) return out;
        if (v.is_number() && ParseInt(v.dump(), out)) return out;
        Fail(Quote(Join(path, name)) + " is " + Describe(v) + ", expected a decimal integer");
    }

    // One item; its cell must be a cell of its row ("x" is the row, "y" the column).
    BUBBLEDATA Bubble(const json& item, const Path& path) const {
        // A braced list is evaluated left to right, so with several bad members the fault names
        // the first in the order key, x, y, s, i.
        BUBBLEDATA b{Text(item, path, "key"), TextInt(item, path, "x"), TextInt(item, path, "y"),
                     TextInt(item, path, "s"), TextInt(item, path, "i")};
        // Callers index arrays by row and column straight from the result, so a bad cell has to
        // stop here.
        if (!BubbleSpawner::IsValidPos(b.row, b.col))
            OutOfRange(Quote(path.str()) + " names row " + std::to_string(b.row) + ", column " + std::to_string(b.col) +
                       ", not a cell of the board (rows 0 .. 149, columns 0 .. 10 in even rows and 0 .. 9 in odd rows)");
        return b;
    }

    // Calls fn(item, "path[k]") for each object of an array.
    template <class Fn>
    void ForEachItem(const json& list, const char* path, Fn&& fn) const {
        // Items reach fn one at a time, before the later ones are checked. That is why an optional
        // list keeps its items up to the faulty one.
        if (!list.is_array()) Fail(Quote(path) + " is " + Describe(list) + ", expected an array");
        for (std::size_t k = 0; k < list.size(); ++k) {
            const Path itemPath(path, k);
            RequireObject(list[k], itemPath);
            fn(list[k], itemPath);
        }
    }

private:
    // A reference, not a copy: the name given to the constructor must outlive the reader.
    const std::string& file_;
};

// The optional groups fail quietly: an absent group is ordinary content; a group that is present
// but unreadable keeps what was read before the fault, and only the log hears of it.
template <class Body>
void GuardedGroup(const json& doc, const char* member, Body&& body) {
    const auto it = doc.find(member);
    if (it == doc.end()) return;
    try {
        // If item 3 of "down" lacks its "x", items 0 to 2 stay and the load goes on; if item 3
        // names a cell off the board, the whole load stops.
        body(*it);
    } catch (const LevelRangeError&) {
        // This handler must come before the one for ContentError, its base class, which would
        // otherwise swallow range faults.
        throw;
    } catch (const ContentError& e) {
        eng::Log::Warn(e.what(), " (optional group, rest of it skipped)");
    }
}

// 1-based line and column in `original` of byte `offset` of the same text with its CR LF pairs
// deleted, so a JSON fault points into the file as written.
std::pair<int, int> OriginalPosition(std::string_view original, std::size_t offset) {
    int line = 1, column = 1;
    std::size_t seen = 0;
    for (std::size_t k = 0; k < original.size(); ++k) {
        if (original[k] == '\r' && k + 1 < original.size() && original[k + 1] == '\n') {
            ++line, column = 1, ++k;
            continue;
        }
        if (seen == offset) break;
        if (original[k] == '\n') ++line, column = 1;
        else ++column;
        ++seen;
    }
    return {line, column};
}

json ParseLevelText(const std::string& file, std::string_view text) {
    std::string stripped;
    std::string_view plain = text;
    // Both bytes of a pair are dropped, so a string broken across lines by CR LF joins up, where a
    // raw line break inside a JSON string would be a parse error. Text without such pairs is
    // parsed in place, without a copy.
    if (text.find("\r\n") != std::string_view::npos) {
        stripped.reserve(text.size());
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
            else stripped += text[k];
        }
        plain = stripped;
    }
    try {
        return json::parse(plain.begin(), plain.end());
    } catch (const json::out_of_range&) {
        throw ContentError(file, "a number is beyond what a number can hold");
    } catch (const json::parse_error& e) {
        // The reader's own position counts lines of the stripped text; keep only its reason.
        const std::string what = e.what();
        // The reason follows the first ": " after the word "column". If either is absent the
        // search gives npos and the whole message is used.
        const std::size_t colon = what.find(": ", what.find("column"));
        const std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        // e.byte counts from 1, so 1 is taken off for an offset; the test for 0 keeps the unsigned
        // value from wrapping round.
        const auto [line, column] = OriginalPosition(text, e.byte == 0 ? 0 : e.byte - 1);
        throw ContentError(file, "not JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                                     ": " + reason);
    } catch (const json::exception& e) {
        throw ContentError(file, std::string("not JSON: ") + e.what());
    }
}

std::string DevAddress(int n) { return LevelManager::Net_Address + "/" + LevelManager::LevelResourcePath(n) + ".txt"; }

// The development "download": a file:// address read from the local folder.
std::optional<std::string> Fetch(const std::string& address) {
    constexpr std::string_view scheme = "file://";
    if (!address.starts_with(scheme)) return std::nullopt;
    // Binary mode keeps CR LF as stored, which the line and column count of a parse fault relies
    // on.
    std::ifstream in(address.substr(scheme.size()), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string LevelManager::LevelFileName(int n) {
    // Ordinary levels above 101 take the "_1" suffix: 101 gives "Level_101", 102 gives
    // "Level_102_1".
    const bool plain = n <= 101 || IsDareLevel(n) || IsBossLevel(n);
    return "Level_" + std::to_string(n) + (plain ? "" : "_1");
}

std::string LevelManager::LevelResourcePath(int n) { return "Data/level/" + LevelFileName(n); }

// Only the exact value 1 counts as on, though the level file may hold any integer; an id outside 1
// .. 5 is off.
bool LevelManager::GetGangSkill(int iGangID) const {
    switch (iGangID) {
        case 1: return G1 == 1;
        case 2: return G2 == 1;
        case 3: return G3 == 1;
        case 4: return G4 == 1;
        case 5: return G5 == 1;
        default: return false;
    }
}

void LevelManager::LoadNetData(int iLev) {
    // On this return bLoadOver stays false, as LoadLevelData left it, so the level never counts as
    // loaded.
    if (!routineHost) {
        eng::Log::Error("LevelManager: no routine host for the development path, ", DevAddress(iLev), " not fetched");
        return;
    }
    routineHost->StartCoroutine(LoadAsset(iLev));
}

eng::Routine LevelManager::LoadAsset(int iLev) {
    const std::string address = DevAddress(iLev);
    if (IsBossLevel(iLev)) bBossHuang = true;
    // The file is read before the wait, but a missing one is reported only after it.
    const std::optional<std::string> text = Fetch(address);
    co_await eng::WaitForSeconds(2.0f);
    if (!text) throw ContentError(address, "level file not found");
    dJsonData = ParseLevelText(address, *text);
    // A separate copy, because LoadLevelData assigns to dJsonData while it reads through this
    // pointer. It lives in the coroutine until that call has returned.
    const json document = dJsonData;
    LoadLevelData(iLev, true, &document);
}

// An id of -1 reloads the selected level. `bwww` marks the call back from LoadAsset, which must
// bring the document with it.
void LevelManager::LoadLevelData(int iLevelID, bool bwww, const json* www_dJsonData) {
    DataManager& dm = DataManager::Instance();
    dm.bRateUsUIOpen = false;
    bBossHuang3Change = 0;
    bLoadOver = false;
    bBossHuang = false;
    bBossHuangReward = true;

    int n = iLevelID == -1 ? iNowSelectLevelIndex : iLevelID;

    if (IsBossLevel(n)) {
        // Only the entry number draws: a restart, and the development callback, arrive with the
        // drawn number and load that boss again instead of adding a second draw to it.
        if (n == kBossEntryLevel) {
            // The upper bound is exclusive, so r is 1 .. 10.
            int r = eng::Random::Range(1, kBossCount + 1);
            if (DataManager::GetUserDataI("DB_FirstInHuangchong") == 0) {
                DataManager::SaveUserDate("DB_FirstInHuangchong", 1);
                r = 1;  // the first boss ever is always the first one
            }
            // The selected index takes the drawn number too, so that a later reload with -1 finds
            // the same boss.
            iNowSelectLevelIndex = n + r;
            n = iNowSelectLevelIndex;
        }
        // Emptied only for a boss level; loading another kind leaves the last boss layout in
        // place.
        LTbubbleBoss.clear();
        if (hooks.CheckBossLevel) hooks.CheckBossLevel();
        bBossHuang = true;
    }
    const std::string file = bWwwDataFlag ? DevAddress(n) : LevelResourcePath(n);

    star1 = star2 = star3 = 0;
    iNowStar = 0;
    G1 = G2 = G3 = G4 = G5 = 0;
    RBubbleSum = 0;
    iBubbleCount = iBubbleCountOver = iBubbleUseCount = 0;
    iLevelType = iLevelCount = 0;
    R1 = R2 = R3 = R4 = 0;
    // The first bonus bubble after a win scores this value, and each one raises it by 1000 for the
    // next, up to the HUD's limit.
    ijiesuanScore = 1000;
    bstartbubble = false;
    bflylevel = false;
    dm.bLevel3OpenPlay = false;

    // The first pass of the development path ends here with the state reset and bLoadOver false;
    // the call back repeats the resets and reads on.
    if (!bwww && bWwwDataFlag) {
        LoadNetData(n);  // calls back with the fetched document
        return;
    }

    if (!bWwwDataFlag) {
        const std::optional<std::string> text = eng::Resources::LoadText(file);
        if (!text) throw ContentError(file, "level file not found");
        dJsonData = ParseLevelText(file, *text);
    } else {
        if (!www_dJsonData) throw ContentError(file, "the development path delivered no document");
        dJsonData = *www_dJsonData;
    }
    const json& doc = dJsonData;
    const LevelFileReader reader(file, doc);

    iBubbleCount = reader.IntIn(doc, "", "BallNumber", 0, kMostShots);
    if (dareIndex == 0) dm.iDareBushu = iBubbleCount;
    if (IsDareLevel(n) && dareIndex != 0) iBubbleCount = dm.iDareBushu;  // a dare run keeps its first count

    iFailureAll += 1;

    // The order of these steps decides who wins: a saved count of 1 or more replaces both the
    // file's and the dare run's count, and the floor of 3 comes last. A file count of 30 with 2
    // saved therefore gives 3.
    const int saved = DataManager::GetUserDataI("DB_Level" + std::to_string(n));
    if (saved >= 1) iBubbleCount = saved;
    if (iBubbleCount < 3) iBubbleCount = 3;

    const json& star = reader.Object(doc, "", "Star");
    star1 = reader.IntIn(star, "Star", "star1", 0, kMostScore);
    // Each threshold is the lower bound of the next, so they never fall, though they may be equal.
    // With star1 at 5000, a star2 of 4000 is refused.
    star2 = reader.IntIn(star, "Star", "star2", star1, kMostScore);
    star3 = reader.IntIn(star, "Star", "star3", star2, kMostScore);

    // Read in order onto zeroes: if "R3" is missing, R1 and R2 keep their values while R3 and R4
    // stay 0.
    GuardedGroup(doc, "ReadyBubble", [&](const json& ready) {
        reader.RequireObject(ready, "ReadyBubble");
        for (auto [field, name] : {std::pair{&R1, "R1"}, {&R2, "R2"}, {&R3, "R3"}, {&R4, "R4"}})
            *field = reader.Int(ready, "ReadyBubble", name);
    });

    GuardedGroup(doc, "Gang", [&](const json& gang) {
        reader.RequireObject(gang, "Gang");
        for (auto [field, name] :
             {std::pair{&G1, "Gang1"}, {&G2, "Gang2"}, {&G3, "Gang3"}, {&G4, "Gang4"}, {&G5, "Gang5"}})
            *field = reader.Int(gang, "Gang", name);
        // A dare level can switch more of these on at random, but only when the "Gang" group is
        // present and was read without a fault.
        if (!IsDareLevel(n)) return;
        // The draw is 0 .. 999, so this is a 15% chance and the next three are 35% each. They only
        // switch on; a value from the file is not cleared.
        if (eng::Random::Range(0, 1000) < 150) G1 = 1;
        if (eng::Random::Range(0, 1000) < 350) G2 = 1;
        if (eng::Random::Range(0, 1000) < 350) G4 = 1;
        if (eng::Random::Range(0, 1000) < 350) G5 = 1;
        // When none of the four is on, exactly one is forced: 5% G1, 30% G2, 30% G4 and 35% G5. A
        // draw of 400 gives G4.
        if (G1 + G2 + G4 + G5 == 0) {
            const int r = eng::Random::Range(0, 1000);
            if (r < 50) G1 = 1;
            else if (r < 350) G2 = 1;
            else if (r < 650) G4 = 1;
            else G5 = 1;
        }
    });

    const json& type = reader.Object(doc, "", "LevelType");
    iLevelType = reader.IntIn(type, "LevelType", "Type", 1, 2);
    iLevelCount = reader.IntIn(type, "LevelType", "Number", 0, kMostGoal);
    bRstart7 = false;

    // The colours must be read before the bubbles, because a "@" bubble is refused when this list
    // is empty.
    gemSpawnChance.clear();
    const json& colours = reader.Member(doc, "", "ObjChance");
    // Checked before any entry is read. A value that is not an array passes here and is reported
    // by ForEachItem.
    if (colours.is_array() && colours.size() > kMostColours)
        reader.OutOfRange("\"ObjChance\" lists " + std::to_string(colours.size()) + " colours, more than " +
                          std::to_string(kMostColours));
    reader.ForEachItem(colours, "ObjChance", [&](const json& entry, const Path& path) {
        LevelObject colour{reader.Text(entry, path, "Key"), reader.TextInt(entry, path, "P")};
        reader.RequireKind(colour.key, path, "Key", false);
        if (colour.value < 0 || colour.value > kMostWeight)
            reader.OutOfRange(Quote(Join(path, "P")) + " is " + std::to_string(colour.value) + ", outside 0 .. " +
                              std::to_string(kMostWeight));
        gemSpawnChance.push_back(std::move(colour));
    });

    LTbubble.clear();
    LTsub.clear();
    Ljysub.clear();
    LTDown.clear();
    const json& bubbles = reader.Member(doc, "", "bubble");
    if (bubbles.is_array()) LTbubble.reserve(bubbles.size());
    // One flag per cell, indexed row * cols + column; Bubble has already checked the position, so
    // the index stays in bounds.
    std::vector<bool> taken(BubbleSpawner::rows * BubbleSpawner::cols);
    reader.ForEachItem(bubbles, "bubble", [&](const json& item, const Path& path) {
        const BUBBLEDATA b = reader.Bubble(item, path);
        reader.RequireKind(b.key, path, "key", true);
        if (b.key == "@" && gemSpawnChance.empty())
            reader.OutOfRange(Quote(path.str()) + " is \"@\", but \"ObjChance\" lists no colour to draw");
        // `auto` gives the proxy of vector<bool>, so setting it below writes into `taken`. With a
        // plain bool the mark would be lost and a second bubble in the cell would go unnoticed.
        auto cell = taken[b.row * BubbleSpawner::cols + b.col];
        if (cell)
            reader.OutOfRange(Quote(path.str()) + ": a second bubble in row " + std::to_string(b.row) + ", column " +
                              std::to_string(b.col));
        cell = true;
        LTbubble.push_back(b);
        if (bBossHuang) LTbubbleBoss.push_back(b);
    });
    // Unlike the bubbles, these entries are not checked for a known kind or for a repeated cell.
    reader.ForEachItem(reader.Member(doc, "", "sub"), "sub", [&](const json& item, const Path& path) {
        LTsub.push_back(reader.Bubble(item, path));
    });

    GuardedGroup(doc, "jysub", [&](const json& list) {
        reader.ForEachItem(list, "jysub", [&](const json& item, const Path& path) {
            Ljysub.push_back(reader.Bubble(item, path));
            // Set by an item and not by the group, so an empty "jysub" list leaves the level an
            // ordinary one.
            bflylevel = true;
        });
    });
    if (hooks.ShowGoalIcon) hooks.ShowGoalIcon(bflylevel);

    GuardedGroup(doc, "down", [&](const json& list) {
        reader.ForEachItem(list, "down", [&](const json& item, const Path& path) {
            LTDown.push_back(reader.Bubble(item, path));
        });
    });

    // This hook runs while bLoadOver is still false, and InitStarData below once it is true.
    if (hooks.InitMubiao) hooks.InitMubiao();
    bGoNextMap = bExit = bFirstInMap = bRstart = bLastWin = bLoseGame = false;
    // Reached only when the whole document has been accepted; a throw further up leaves it false.
    bLoadOver = true;
    dm.bFirstLose = true;
    if (hooks.InitStarData) hooks.InitStarData();
    isNew = true;

    FailedGoGame();
}

namespace {
constexpr const char* kDareRunKey = "DB_DareRun";
constexpr const char* kDareWonKey = "DB_DareWon";
}  // namespace

// Levels 3, 7 and 12 are stored as "3,7,12", with the number already won under its own key.
void LevelManager::SaveDareRun() const {
    std::string levels;
    for (int n : dareLevels) levels += (levels.empty() ? "" : ",") + std::to_string(n);
    DataManager::SaveUserDate(kDareRunKey, levels);
    DataManager::SaveUserDate(kDareWonKey, dareIndex);
}

// Emptying the list is enough: LoadDareRun stops at an empty list and never looks at the won count
// left behind.
void LevelManager::ClearDareRun() { DataManager::SaveUserDate(kDareRunKey, std::string()); }

// The members are set only once everything has been checked, so a false return leaves dareLevels
// and dareIndex as they were.
bool LevelManager::LoadDareRun() {
    const std::string kept = DataManager::GetUserDataS(kDareRunKey);
    if (kept.empty()) return false;
    std::vector<int> levels;
    std::istringstream in(kept);
    bool readable = true;
    for (std::string part; readable && std::getline(in, part, ',');) {
        int n = 0;
        // The first part that is not a number in 1 .. 14 ends the loop through its condition.
        readable = ParseInt(part, n) && n >= 1 && n <= 14;
        levels.push_back(n);
    }
    const int won = DataManager::GetUserDataI(kDareWonKey);
    // A won count equal to the list's size is allowed, so "3,7,12" goes with 0 .. 3.
    if (!readable || won < 0 || won > static_cast<int>(levels.size())) {
        // A kept run that does not read back is dropped rather than played wrong.
        eng::Log::Warn("a kept dare run did not read back (\"", kept, "\", ", won, " won) and is dropped");
        ClearDareRun();
        return false;
    }
    dareLevels = std::move(levels);
    dareIndex = won;
    return true;
}
