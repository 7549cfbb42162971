/*
 * Checks that the font picked for a string has a glyph for all of its characters. The first test
 * walks the game's text tables, turns each cell into roughly what a player sees and asks SdlText
 * for a font; the second pins the font file expected for several scripts. Characters the chosen
 * font lacks come back in `missing`, which the failure messages print as code points.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <string>

#include "data/DataManager.h"
#include "engine/Resources.h"
#include "platform/sdl/SdlText.h"

namespace {

// What a cell shows once its markers are filled: digits stand in for any value.
std::string Shown(std::string s) {
    // The search goes on after the inserted text, so a replacement is never searched again. For
    // example "LEVELID|3<BR>" becomes "0123456789,3" and a line break.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"<BR>", "\n"}, {"|", ","}, {"LEVELID", "0123456789"}})
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

std::string Codes(const std::u32string& chars) {
    std::string out;
    // Room enough for the longest code point: " U+10FFFF" takes ten bytes with its closing zero.
    char code[16];
    for (char32_t c : chars) {
        std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
        out += code;
    }
    return out;
}

class GlyphCoverage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
    // Made anew for each test and destroyed with it, so it lives wholly between TTF_Init and
    // TTF_Quit.
    plat::SdlText text;
};

// Every cell of every table (each language column, each name and remark) and the ids
// themselves, which show where a row is missing: the font chosen has every glyph.
TEST_F(GlyphCoverage, EveryTableCellHasEachGlyphInItsFont) {
    namespace fs = std::filesystem;
    int cells = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(eng::Resources::AssetRoot()) / "Data")) {
        if (entry.path().extension() != ".txt") continue;
        const ConfigTable table = DataManager::LoadData(entry.path().stem().string());
        for (const auto& [key, row] : table.rows) {
            std::vector<std::string> shown{Shown(key)};
            for (const auto& [column, cell] : row) shown.push_back(Shown(cell));
            for (const std::string& s : shown) {
                // The choice is made for the whole string, so a cell that mixes scripts needs one
                // font that covers them all.
                const plat::SdlText::FontChoice choice = text.ChooseFont("DejaVuSans-Bold", s);
                EXPECT_FALSE(choice.path.empty()) << "no font file";
                EXPECT_TRUE(choice.missing.empty()) << table.name << " [" << key << "] \"" << s << "\":" << Codes(choice.missing);
                ++cells;
            }
        }
    }
    // With no tables the loops above would pass without checking anything; this floor makes that a
    // failure.
    EXPECT_GT(cells, 1000) << "the tables were found";
}

TEST_F(GlyphCoverage, EachScriptDrawsWithAFontMadeForIt) {
    struct Case {
        const char* text;
        const char* file;
    } cases[] = {
        {"Level 12", "DejaVuSans-Bold.ttf"}, {"Русский", "DejaVuSans-Bold.ttf"},   {"Ελληνικά", "DejaVuSans-Bold.ttf"},
        {"蝗虫关卡", "wqy-microhei.ttc"},     {"日本語 한국어", "wqy-microhei.ttc"}, {"ภาษาไทย", "Loma-Bold.ttf"},
    };
    for (const Case& c : cases) {
        const plat::SdlText::FontChoice choice = text.ChooseFont("DejaVuSans-Bold", c.text);
        EXPECT_EQ(std::filesystem::path(choice.path).filename(), c.file) << c.text;
        EXPECT_TRUE(choice.missing.empty()) << c.text << ":" << Codes(choice.missing);
    }
    // The four bytes after "A" are the UTF-8 form of U+13000. "A" itself has a glyph, so only the
    // other character may be listed.
    EXPECT_EQ(text.ChooseFont("DejaVuSans-Bold", "A\xF0\x93\x80\x80").missing, U"\U00013000") << "a glyph no font has is reported";
}

}  // namespace
