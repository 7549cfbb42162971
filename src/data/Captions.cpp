/*
 * Turns a text id into a caption and styles the control that shows it. Lookup does the reading for
 * both English and ApplyStyled, while ApplyStyle works from the separate style table. The tables
 * must be loaded beforehand, since a gap here is logged and never loads anything.
 */
#include "data/Captions.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Log.h"
#include "engine/UIControls.h"

namespace {

using DM = DataManager;

// The search resumes behind the inserted text, so a replacement that contains the marker is not
// replaced again. `from` must not be empty, or the loop would never end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

// Each gap in the tables is reported once, however often a screen asks for it.
void ReportOnce(const std::string& what, const std::string& key, const ConfigTable& table) {
    // The set lives for the whole run, and the separator characters keep different splits of the
    // same letters from counting as one gap.
    static std::set<std::string> reported;
    if (reported.insert(what + '\x1f' + table.name + '\x1f' + key).second)
        eng::Log::Error("Data/", table.name.empty() ? "?" : table.name, ": ", what, " \"", key, "\"");
}

// "r-g-b" with each part 0..255.
bool ParseColour(const std::string& cell, eng::Color& out) {
    float c[3];
    std::size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        // "255-128-0" is cut at 3 and 7, and the last part runs to the end. In "1-2-3-4" that part
        // is "3-4", which is not a number, so the cell is refused.
        const std::size_t dash = i < 2 ? cell.find('-', from) : cell.size();
        if (dash == std::string::npos || !ParseFloat(std::string_view(cell).substr(from, dash - from), c[i])) return false;
        from = dash + 1;
    }
    // Written only after all three parts parse, so a bad cell leaves the caller's colour alone.
    out = eng::Color(c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, 1);
    return true;
}

// The parts of a cell on each side of its "|".
std::pair<std::string, std::string> Halves(const std::string& cell) {
    const std::size_t bar = cell.find('|');
    // A cell without a bar serves for both sides, so one colour gives a gradient with equal ends.
    if (bar == std::string::npos) return {cell, cell};
    return {cell.substr(0, bar), cell.substr(bar + 1)};
}

}  // namespace

namespace captions {

std::string Lookup(const ConfigTable& table, const std::string& key, const std::string& column, const std::string& LEVELID) {
    const ConfigRow* row = table.Find(key);
    // Without a row this iterator is a mere placeholder; the next test checks the row first and so
    // never compares it.
    const auto cell = row ? row->find(column) : ConfigRow::const_iterator{};
    if (!row || cell == row->end()) {
        ReportOnce(row ? "no \"" + column + "\" text for id" : "no text id", key, table);
        return key;
    }
    std::string s = cell->second;
    ReplaceAll(s, "<BR>", "\n");
    ReplaceAll(s, "|", ",");
    // Comes last, so the inserted value is not searched for the other markers.
    if (!LEVELID.empty()) ReplaceAll(s, "LEVELID", LEVELID);
    return s;
}

std::string English(const std::string& key, const std::string& LEVELID, bool isLoginData) {
    const DM& dm = DM::Instance();
    return Lookup(isLoginData ? dm.dLoginDataLanguage : dm.dDataLanguage, key, "English", LEVELID);
}

const ConfigRow* ApplyStyle(const std::string& key, eng::Text& text) {
    const ConfigTable& styles = DM::Instance().dDataLanguageStyle;
    const ConfigRow* row = styles.Find(key);
    if (!row) {
        ReportOnce("no style for text id", key, styles);
        return nullptr;
    }
    auto cell = [row](const char* column) {
        const auto it = row->find(column);
        return it == row->end() ? std::string() : it->second;
    };
    if (int size = 0; ParseInt(cell("FontSize"), size) && size > 0) text.fontSize = size;
    text.alignment = eng::Text::Align::MiddleCenter;
    const auto [top, bottom] = Halves(cell("Color"));
    if (ParseColour(top, text.gradientTop) && ParseColour(bottom, text.gradientBottom)) {
        text.gradient = true;
        text.color = eng::Color::White();
    }
    if (ParseColour(cell("outColor"), text.outlineColor)) {
        const auto [x, y] = Halves(cell("outline"));
        float dx = 0, dy = 0;
        if (ParseFloat(x, dx) && ParseFloat(y, dy)) {
            text.outline = true;
            // The larger offset wins whatever its sign: "2|-3" gives a width of 3.
            text.outlineWidth = std::max(std::fabs(dx), std::fabs(dy));
        }
    }
    text.fitToContent = true;
    return row;
}

void ApplyStyled(const std::string& key, eng::RichText& text, const std::string& column, const std::string& LEVELID) {
    // The text is set before the style is looked up, so a key without a style row still shows its
    // caption.
    text.text = Lookup(DM::Instance().dDataLanguage, key, column, LEVELID);
    const ConfigRow* row = ApplyStyle(key, text);
    if (!row) return;
    auto number = [row](const char* name, float& out) {
        const auto it = row->find(name);
        if (it != row->end()) ParseFloat(it->second, out);
    };
    if (const auto face = row->find("FaceTexture2D"); face != row->end()) {
        if (face->second == "face_gloss")
            text.face = eng::RichText::Face::Gloss;
        else if (face->second == "face_plain")
            text.face = eng::RichText::Face::Plain;
        else
            ReportOnce("unknown face \"" + face->second + "\" for text id", key, DM::Instance().dDataLanguageStyle);
    }
    number("characterSpacing", text.characterSpacing);
    number("ID_FaceDilate", text.faceDilate);
    number("ID_OutlineSoftness", text.outlineSoftness);
}

}  // namespace captions
