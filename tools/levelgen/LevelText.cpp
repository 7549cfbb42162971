// The level file and the tuning file as text.
#include <sstream>
#include <stdexcept>

#include "levelgen/LevelGen.h"

namespace levelgen {

namespace {

// Keys go out unescaped, so they must hold no quotes or backslashes. `last` drops the comma after
// the closing bracket, which JSON does not allow behind a final member.
void WriteList(std::ostringstream& out, const char* name, const std::vector<Record>& list, bool last) {
    out << "  \"" << name << "\": [";
    for (std::size_t k = 0; k < list.size(); ++k) {
        const Record& r = list[k];
        // "x" carries the row and "y" the column, both as quoted numbers: row 2, column 5 becomes
        // "x": "2", "y": "5".
        out << (k == 0 ? "\n" : ",\n") << "    {\"key\": \"" << r.key << "\", \"x\": \"" << r.row << "\", \"y\": \"" << r.col
            << "\", \"s\": \"1\", \"i\": \"" << r.i << "\"}";
    }
    out << (list.empty() ? "]" : "\n  ]") << (last ? "\n" : ",\n");
}

}  // namespace

std::string LevelText(const Level& l) {
    std::ostringstream out;
    out << "{\n";
    out << "  \"BallNumber\": " << l.shots << ",\n";
    out << "  \"Star\": {\"star1\": " << l.stars.star1 << ", \"star2\": " << l.stars.star2 << ", \"star3\": " << l.stars.star3
        << "},\n";
    out << "  \"ReadyBubble\": {\"R1\": " << l.ready[0] << ", \"R2\": " << l.ready[1] << ", \"R3\": " << l.ready[2]
        << ", \"R4\": " << l.ready[3] << "},\n";
    const auto& g = l.plan.gang;
    out << "  \"Gang\": {\"Gang1\": " << g[0] << ", \"Gang2\": " << g[1] << ", \"Gang3\": " << g[2] << ", \"Gang4\": " << g[3]
        << ", \"Gang5\": " << g[4] << "},\n";
    out << "  \"LevelType\": {\"Type\": " << l.goalType << ", \"Number\": " << l.goalCount << "},\n";
    out << "  \"ObjChance\": [";
    for (std::size_t k = 0; k < l.colours.size(); ++k)
        out << (k == 0 ? "\n" : ",\n") << "    {\"Key\": \"" << l.colours[k] << "\", \"P\": \"20\"}";
    out << "\n  ],\n";
    WriteList(out, "bubble", l.bubble, false);
    WriteList(out, "sub", l.sub, false);
    // The jysub list is left out altogether when empty, so whether down ends the object, and goes
    // without a comma, depends on it.
    WriteList(out, "down", l.down, l.jysub.empty());
    if (!l.jysub.empty()) WriteList(out, "jysub", l.jysub, true);
    out << "}\n";
    return out.str();
}

TuningTable ParseTuning(std::string_view text) {
    TuningTable table;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        // Skipped lines still count in lineNo, so an error names the line as an editor shows it.
        if (line.empty() || line[0] == '#' || line.starts_with("level")) continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) f.push_back(cell);
        // Missing trailing fields become empty and surplus ones are dropped: "12,30" sets 30 shots
        // for level 12 and leaves the rest at their defaults.
        f.resize(9);
        // std::stoi and its kin throw invalid_argument or out_of_range, both logic_errors, so one
        // handler covers text that is no number and numbers too large.
        try {
            Tuning t;
            if (!f[1].empty()) t.shots = std::stoi(f[1]);
            // star1 decides for all three: once it is filled, an empty star2 or star3 makes the
            // line malformed.
            if (!f[2].empty()) t.stars = Stars{std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4])};
            if (!f[5].empty()) t.winRate = std::stod(f[5]);
            if (!f[6].empty()) t.botShots = std::stoi(f[6]);
            if (!f[7].empty()) t.wins = static_cast<std::uint32_t>(std::stoul(f[7]));
            if (!f[8].empty()) t.variant = std::stoi(f[8]);
            // A later line for the same level replaces the earlier one whole, without merging
            // fields.
            table[std::stoi(f[0])] = t;
        } catch (const std::logic_error&) {
            throw std::invalid_argument("tuning line " + std::to_string(lineNo) + ": expected level,shots,star1,star2,star3,winrate,botshots,wins,variant");
        }
    }
    return table;
}

std::string TuningText(const TuningTable& table) {
    std::ostringstream out;
    out << "level,shots,star1,star2,star3,winrate,botshots,wins,variant\n";
    for (const auto& [level, t] : table) {
        out << level << ',';
        if (t.shots) out << *t.shots;
        out << ',';
        // Without stars, two commas keep the three columns in place, so winrate stays the sixth
        // field that ParseTuning reads.
        if (t.stars) out << t.stars->star1 << ',' << t.stars->star2 << ',' << t.stars->star3;
        else out << ",,";
        out << ',';
        // The stream's default precision keeps six significant digits, so a rate of 1/3 reads back
        // as 0.333333.
        if (t.winRate) out << *t.winRate;
        out << ',';
        if (t.botShots) out << *t.botShots;
        out << ',' << t.wins << ',' << t.variant << '\n';
    }
    return out.str();
}

}  // namespace levelgen
