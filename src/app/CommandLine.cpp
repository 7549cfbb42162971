/*
 * Reads the command line into a CommandLine and writes the part that decides play back out as
 * words. Parse walks the arguments once, takes a value from the following word where an option
 * needs one, and stops at the first bad argument with a message in error. Checks between options
 * wait until every word is read. GameOptions produces words that Parse accepts again, so an option
 * that changes play has to be added to both, and to the Usage text, which is kept by hand.
 */
#include "CommandLine.h"

#include <charconv>

namespace {
// Succeeds only when the whole string is the number: "12" passes, while "", "12x", " 12", "+12"
// and a value too big for T fail. With "12x" out already holds 12 when this returns false, so
// callers must drop the result on failure.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// FRAME:ROW:COL[:MARKS]
std::optional<CommandLine::SetOff> ParseSetOff(const std::string& text) {
    std::vector<std::string> parts;
    // Splits at each colon and keeps empty parts: "120:3:4:fw" gives 120, 3, 4 and fw, and
    // "120::4" gives an empty middle part that the number check refuses.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(':', start);
        // For the last part end is npos, and the huge count that results is cut by substr to what
        // is left of the string.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    CommandLine::SetOff s;
    // Has to come before the parts are indexed below.
    if (parts.size() < 3 || parts.size() > 4) return std::nullopt;
    // Frames count from 1, rows and columns from 0: "1:0:0" is accepted, "0:3:4" is not.
    if (!ParseNumber(parts[0], s.frame) || s.frame <= 0 || !ParseNumber(parts[1], s.row) || s.row < 0 || !ParseNumber(parts[2], s.col) ||
        s.col < 0)
        return std::nullopt;
    if (parts.size() == 4) {
        s.marks = parts[3];
        // A trailing colon with no marks, as in "120:3:4:", is an error. Letters may repeat and
        // stand in any order.
        if (s.marks.empty() || s.marks.find_first_not_of("fwli") != std::string::npos) return std::nullopt;
    }
    return s;
}

}  // namespace

// The adjoining literals form one constant string, so the caller has nothing to free.
const char* CommandLine::Usage() {
    return "usage: bubblegrove [--headless] [--level N | --dare] [--seed S] [--frames N] [--autoplay] [--levels N]\n"
           "                   [--data-dir DIR] [--screenshot FILE.png] [--colour-symbols]\n"
           "                   [--set-off FRAME:ROW:COL[:MARKS]] [--notch] [--sound] [--renderer R]\n"
           "                   [--record FILE] [--replay FILE] [--sandbox-purchases]\n"
           "                   [--no-video] [--days-ahead N] [--help]\n"
           "\n"
           "  --headless        run without a window (fixed 1/60 s frames)\n"
           "  --level N         start level N directly\n"
           "  --dare            start a daily dare run directly: four challenge levels drawn from the\n"
           "                    seed on one supply of moves; the run ends on its win or loss window\n"
           "  --seed S          seed the random stream (same seed and input: same game)\n"
           "  --frames N        stop after N frames\n"
           "  --autoplay        let the built-in bot play; a headless run it gets stuck in prints\n"
           "                    outcome=stuck and leaves its replay in DIR.stuck.replay beside the data folder\n"
           "  --levels N        with --autoplay: stop after N level results (a retry counts too); with\n"
           "                    no --level, play on through the map\n"
           "  --data-dir DIR    keep saved progress in DIR (default: $XDG_DATA_HOME/bubblegrove)\n"
           "  --screenshot F    write the last frame to F as PNG\n"
           "  --set-off F:R:C[:M]  at frame F set off the bubble in row R, column C, first\n"
           "                    marking it with powers M (f fire, w wood, l lightning, i ice)\n"
           "  --colour-symbols  draw a symbol on every plain colour\n"
           "  --notch           keep the top of the screen clear, as for a display with a notch\n"
           "  --sandbox-purchases  let the shop sell its real-money products for testing:\n"
           "                    a confirmation stands in for the payment, nothing is charged\n"
           "  --no-video        the house adverts report that no video is ready (the\n"
           "                    operator's display shows instead of a rewarded video)\n"
           "  --days-ahead N    run the game's clock N days ahead of the system clock (play the\n"
           "                    daily sign-in and tasks a day at a time)\n"
           "  --sound           headless: play the sound (SDL_AUDIODRIVER=disk writes it to a\n"
           "                    file), one frame per 1/60 s of it, and print every effect heard\n"

           "  --record FILE     write the run to FILE: the seed, the saved state at the start and\n"
           "                    every input with its frame\n"
           "  --replay FILE     play FILE back (headless or in a window) to the same end: the same\n"
           "                    result: lines and prefs.json; the data folder is FILE.data unless\n"
           "                    --data-dir names an empty one\n"

           "  --renderer R      draw the window with tiles (our own, cheapest without a GPU),\n"
           "                    sdl (SDL's accelerated renderer) or auto (the default: sdl on\n"
           "                    a real GPU, tiles where OpenGL would run on the CPU)\n";
}

// On success error is left untouched, so the caller should judge by the returned optional and not
// by the message. A repeated option overwrites its earlier value, except --set-off, which adds one
// more entry each time.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound to the option word itself, so messages still name the option after value() has
        // moved i on.
        const std::string& a = args[i];
        // Takes the next word whatever it looks like and steps i past it, so the loop doesn't read
        // it as an option. In "--level --dare" the word "--dare" is the value, and it then fails
        // as a number.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--autoplay") {
            c.autoplay = true;
        } else if (a == "--dare") {
            c.dare = true;
        } else if (a == "--colour-symbols" || a == "--color-symbols") {
            c.colourSymbols = true;
        } else if (a == "--notch") {
            c.notch = true;
        } else if (a == "--sandbox-purchases") {
            c.sandboxPurchases = true;
        } else if (a == "--no-video") {
            c.noVideo = true;
        } else if (a == "--sound") {
            c.sound = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still ends in an
            // error.
            c.help = true;
        } else if (a == "--level") {
            auto* v = value("a level number");
            if (!v) return std::nullopt;
            // Zero is refused because a level of 0 in the result means that no level was asked
            // for; --frames and --levels keep to the same rule.
            if (!ParseNumber(*v, c.level) || c.level <= 0) {
                error = "--level needs a positive level number, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            auto* v = value("a number");
            if (!v) return std::nullopt;
            // Parsed as unsigned, so "-1" is refused and not wrapped round. Zero is a valid seed,
            // which is why the field is an optional and not a number with a reserved value.
            unsigned s = 0;
            if (!ParseNumber(*v, s)) {
                error = "--seed needs a non-negative number, not \"" + *v + "\"";
                return std::nullopt;
            }
            c.seed = s;
        } else if (a == "--frames") {
            auto* v = value("a frame count");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, c.frames) || c.frames <= 0) {
                error = "--frames needs a positive frame count, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--levels") {
            auto* v = value("a level count");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, c.levels) || c.levels <= 0) {
                error = "--levels needs a positive level count, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--days-ahead") {
            auto* v = value("a number of days");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, c.daysAhead) || c.daysAhead < 0 || c.daysAhead > 36500) {
                error = "--days-ahead needs a number of days from 0 to 36500, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--record" || a == "--replay") {
            auto* v = value("a file name");
            if (!v) return std::nullopt;
            (a == "--record" ? c.record : c.replay) = *v;
        } else if (a == "--data-dir") {
            auto* v = value("a folder");
            if (!v) return std::nullopt;
            c.dataDir = *v;
            // Set only here. The folder derived from the replay name further down leaves it false,
            // which keeps a chosen folder distinguishable from a default one.
            c.dataDirGiven = true;
        } else if (a == "--set-off") {
            auto* v = value("FRAME:ROW:COL[:MARKS]");
            if (!v) return std::nullopt;
            auto s = ParseSetOff(*v);
            if (!s) {
                error = "--set-off needs FRAME:ROW:COL[:MARKS] (a frame from 1, a row and a column from 0, marks of fwli), not \"" + *v + "\"";
                return std::nullopt;
            }
            c.setOffs.push_back(*s);
        } else if (a == "--renderer") {
            auto* v = value("tiles, sdl or auto");
            if (!v) return std::nullopt;
            if (*v != "tiles" && *v != "sdl" && *v != "auto") {
                error = "--renderer needs tiles, sdl or auto, not \"" + *v + "\"";
                return std::nullopt;
            }
            c.renderer = *v;
        } else if (a == "--screenshot") {
            auto* v = value("a PNG file name");
            if (!v) return std::nullopt;
            c.screenshot = *v;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the two options doesn't matter.
    if (c.dare && c.level > 0) {
        error = "--dare draws its own levels; it does not go with --level";
        return std::nullopt;
    }
    if (!c.replay.empty() && !c.record.empty()) {
        error = "--record and --replay do not go together (a replay is already a record)";
        return std::nullopt;
    }
    // A replay never plays into the player's own save.
    if (c.dataDir.empty() && !c.replay.empty()) c.dataDir = c.replay + ".data";
    return c;
}

// Options still at their defaults are left out, and for --level and --levels they must be, since
// Parse refuses 0. The seed and the frame limit are not among these words, so a caller that needs
// them has to keep them separately.
std::vector<std::string> CommandLine::GameOptions() const {
    std::vector<std::string> words;
    if (level > 0) words.insert(words.end(), {"--level", std::to_string(level)});
    if (dare) words.push_back("--dare");
    if (autoplay) words.push_back("--autoplay");
    if (levels > 0) words.insert(words.end(), {"--levels", std::to_string(levels)});
    if (colourSymbols) words.push_back("--colour-symbols");
    if (notch) words.push_back("--notch");
    if (sandboxPurchases) words.push_back("--sandbox-purchases");
    if (noVideo) words.push_back("--no-video");
    // Rebuilds the form ParseSetOff reads: frame 120, row 3, column 4 with marks "fw" becomes
    // "120:3:4:fw". Without marks the last colon goes too, because an empty marks part would be
    // refused.
    for (const SetOff& s : setOffs)
        words.insert(words.end(), {"--set-off", std::to_string(s.frame) + ":" + std::to_string(s.row) + ":" + std::to_string(s.col) +
                                                    (s.marks.empty() ? "" : ":" + s.marks)});
    return words;
}

// A variable that is set but empty counts as unset and the next choice is tried. Only the path is
// built here; no folder is created.
std::string CommandLine::DefaultCacheDir(const std::string& dataDir) {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/bubblegrove";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/bubblegrove";
    return dataDir + "/cache";
}
