// The level file and the tuning file as text.
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "levelgen/LevelGen.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

// A value on one line, spaced the way the level files always were.
void Inline(std::string& out, const Json& v) {
    // Recursion ends at scalars. dump() gives strings their quotes and escapes, so the string "20"
    // stays distinct from the number 20.
    if (!v.is_object() && !v.is_array()) {
        out += v.dump();
        return;
    }
    out += v.is_object() ? '{' : '[';
    bool first = true;
    // On an array, items() yields the index as the key, which is why the key is written only for
    // objects.
    for (const auto& [key, item] : v.items()) {
        if (!first) out += ", ";
        first = false;
        if (v.is_object()) out += Json(key).dump() + ": ";
        Inline(out, item);
    }
    out += v.is_object() ? '}' : ']';
}

// The library writes a document on one line or one value a line; a level file
// keeps one member, and one record, a line, so two versions of a level diff
// cell by cell.
std::string Layout(const Json& doc) {
    std::string out = "{\n";
    // Counts down the members still to write, because items() gives no position. The comma is
    // dropped once the count reaches zero.
    std::size_t left = doc.size();
    for (const auto& [key, v] : doc.items()) {
        out += "  " + Json(key).dump() + ": ";
        // Only the first element decides the form, so an array must hold objects throughout or not
        // at all. An empty array goes to Inline and comes out as [].
        if (v.is_array() && !v.empty() && v.front().is_object()) {
            out += "[\n";
            for (std::size_t k = 0; k < v.size(); ++k) {
                out += "    ";
                Inline(out, v[k]);
                out += k + 1 < v.size() ? ",\n" : "\n";
            }
            out += "  ]";
        } else {
            Inline(out, v);
        }
        out += --left > 0 ? ",\n" : "\n";
    }
    return out + "}\n";
}

// Starts from an explicit array, so an empty list is written as [] and not as null.
Json Records(const std::vector<Record>& list) {
    Json records = Json::array();
    // Row goes to "x" and column to "y", and every value is a string: key A at row 2, column 5
    // gives {"key": "A", "x": "2", "y": "5", "s": "1", "i": "0"}.
    for (const Record& r : list)
        records.push_back({{"key", r.key}, {"x", std::to_string(r.row)}, {"y", std::to_string(r.col)}, {"s", "1"}, {"i", std::to_string(r.i)}});
    return records;
}

}  // namespace

// The ordered JSON type keeps insertion order, so the order of these assignments is the order of
// members in the file.
std::string LevelText(const Level& l) {
    Json doc;
    doc["BallNumber"] = l.shots;
    doc["Star"] = {{"star1", l.stars.star1}, {"star2", l.stars.star2}, {"star3", l.stars.star3}};
    doc["ReadyBubble"] = {{"R1", l.ready[0]}, {"R2", l.ready[1]}, {"R3", l.ready[2]}, {"R4", l.ready[3]}};
    const auto& g = l.plan.gang;
    doc["Gang"] = {{"Gang1", g[0]}, {"Gang2", g[1]}, {"Gang3", g[2]}, {"Gang4", g[3]}, {"Gang5", g[4]}};
    doc["LevelType"] = {{"Type", l.goalType}, {"Number", l.goalCount}};
    Json chances = Json::array();
    for (const std::string& colour : l.colours) chances.push_back({{"Key", colour}, {"P", "20"}});
    doc["ObjChance"] = chances;
    doc["bubble"] = Records(l.bubble);
    doc["sub"] = Records(l.sub);
    doc["down"] = Records(l.down);
    // Unlike the three lists above, which appear even when empty, this member is present only when
    // it has records.
    if (!l.jysub.empty()) doc["jysub"] = Records(l.jysub);
    return Layout(doc);
}

TuningTable ParseTuning(std::string_view text) {
    TuningTable table;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        // Skipped lines still advance lineNo, so an error names the line as an editor counts it.
        if (line.empty() || line[0] == '#' || line.starts_with("level")) continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) f.push_back(cell);
        // Pads short lines with empty fields, including a last empty one that getline does not
        // report: "12,30" sets shots to 30 and leaves the rest at their defaults.
        f.resize(9);
        try {
            Tuning t;
            if (!f[1].empty()) t.shots = std::stoi(f[1]);
            // The thresholds come as a group: with star1 filled, an empty star2 or star3 makes
            // stoi throw and the line is rejected.
            if (!f[2].empty()) t.stars = Stars{std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4])};
            if (!f[5].empty()) t.winRate = std::stod(f[5]);
            if (!f[6].empty()) t.botShots = std::stoi(f[6]);
            if (!f[7].empty()) t.wins = static_cast<std::uint32_t>(std::stoul(f[7]));
            if (!f[8].empty()) t.variant = std::stoi(f[8]);
            // A later line for the same level replaces the earlier one whole.
            table[std::stoi(f[0])] = t;
        } catch (const std::logic_error&) {
            // stoi, stod and stoul throw invalid_argument or out_of_range, both logic_errors, so
            // text that is no number and a number too large end here alike.
            throw std::invalid_argument("tuning line " + std::to_string(lineNo) + ": expected level,shots,star1,star2,star3,winrate,botshots,wins,variant");
        }
    }
    return table;
}

// Writes the nine fields ParseTuning expects, in ascending level order. Unset values keep their
// commas: level 12 with only 30 shots becomes "12,30,,,,,,0,0".
std::string TuningText(const TuningTable& table) {
    std::ostringstream out;
    out << "level,shots,star1,star2,star3,winrate,botshots,wins,variant\n";
    for (const auto& [level, t] : table) {
        out << level << ',';
        if (t.shots) out << *t.shots;
        out << ',';
        if (t.stars) out << t.stars->star1 << ',' << t.stars->star2 << ',' << t.stars->star3;
        else out << ",,";
        out << ',';
        if (t.winRate) out << *t.winRate;
        out << ',';
        if (t.botShots) out << *t.botShots;
        out << ',' << t.wins << ',' << t.variant << '\n';
    }
    return out.str();
}

DareStats ParseDareStats(std::string_view text) {
    DareStats stats;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.starts_with("budget")) continue;
        char comma1 = 0, comma2 = 0;
        std::istringstream fields(line);
        // Reading stops at the first failed field. Since won may be neither negative nor above
        // runs, a negative runs is refused too.
        if (!(fields >> stats.budget >> comma1 >> stats.runs >> comma2 >> stats.won) || comma1 != ',' || comma2 != ',' ||
            stats.budget < 0 || stats.won < 0 || stats.won > stats.runs)
            throw std::invalid_argument("dare tuning: expected budget,runs,won, not \"" + line + "\"");
    }
    return stats;
}

std::string DareStatsText(const DareStats& s) {
    return "budget,runs,won\n" + std::to_string(s.budget) + "," + std::to_string(s.runs) + "," + std::to_string(s.won) + "\n";
}

}  // namespace levelgen
