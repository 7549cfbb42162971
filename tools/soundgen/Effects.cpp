/*
 * Synthesizes the game's sound effects and returns them as a list of named clips. Small recipes
 * layer tones, noise, bells and mallets into a Sound and hand it back unfinished, so AllEffects
 * can still add layers before Finish turns it into PCM at one of three levels. Several recipes
 * have already applied Room by then, so whatever is layered on afterwards did not go through that
 * call. No state is shared between clips: they are built from literal numbers, with fixed seeds
 * where there is scatter, and come out in the order they are pushed.
 */
#include "Effects.h"

#include <string>

#include "Synth.h"

namespace soundgen {

using synth::Env;
using synth::Note;
using synth::Sound;
using synth::Wave;

namespace {

// Levels: the many small sounds of play sit lower than the rewards and jingles, and
// every one leaves room for a few others and the music at the same moment.
constexpr double kSmall = 0.22;
constexpr double kMid = 0.27;
constexpr double kBig = 0.33;

// The braces fill Effect in field order, name and then pcm, so reordering that struct would break
// this. The Sound comes by value, which lets callers pass either a recipe's temporary or a local
// they have just built.
Effect Make(const char* key, double peak, Sound s) { return {key, s.Finish(peak)}; }

// A bubble's pop: a quick upward bloop with a wet click.
Sound Pop(double hz) {
    Sound s(0.16);
    // The pitch slides to just over an octave above its start: Pop(520) runs from 520 to 1092.
    s.Tone(0, 0.12, hz, hz * 2.1, 1.0, {0.001, 0.025, 0.03});
    s.Noise(0, 0.03, 6000, 2500, 0.35, {0.0005, 0.006, 0.01}, 1200);
    return s;
}

// A whoosh through the air, rising or falling.
Sound Swoop(double seconds, double c0, double c1, double toneFrom, double toneTo) {
    // Both layers end at seconds; the extra 0.15 s leaves space after them for what Room adds.
    Sound s(seconds + 0.15);
    // The envelope values are fractions of the length that add up to the whole of it, so a swoop
    // keeps its shape at any duration: for 0.4 s they are 0.16, 0.12 and 0.12.
    s.Noise(0, seconds, c0, c1, 0.7, {seconds * 0.4, seconds * 0.3, seconds * 0.3}, 300);
    s.Tone(0, seconds, toneFrom, toneTo, 0.25, {seconds * 0.3, seconds * 0.4, seconds * 0.3}, Wave::Sine);
    return s.Room(0.25);
}

// A short tune on bells or mallets, with a soft chord under its last note.
Sound Jingle(const std::vector<int>& notes, double step, int root, bool bells, const std::vector<int>& chord, double tail) {
    // One step for each note plus the tail, then 0.3 s to spare: three notes at 0.06 with a tail
    // of 0.2 give 0.38, and a Sound of 0.68 s.
    const double length = step * static_cast<double>(notes.size()) + tail;
    Sound s(length + 0.3);
    s.Arpeggio(0, step, Note(root), notes, 0.6, bells, step * 2.5);
    // Start of the last note, for example 0.12 s for three notes at 0.06. The subtraction is
    // unsigned and would wrap to a huge number for an empty tune, so a chord needs at least one
    // note to sit under.
    const double at = step * static_cast<double>(notes.size() - 1);
    // Chord entries are semitones above the same root as the tune. An empty chord adds nothing,
    // which is how the plainer jingles are made.
    for (int st : chord) s.Tone(at, tail, Note(root + st), Note(root + st), 0.16, {0.03, tail * 0.5, tail * 0.6}, Wave::Triangle);
    return s.Room(0.3);
}

// Sparkles: high bells scattered upward.
Sound Sparkle(double seconds, int root, unsigned seed) {
    Sound s(seconds + 0.4);
    // Semitones of a major chord climbing over more than two octaves. The loop below counts to 8
    // by hand, so the two must change together.
    const int steps[] = {0, 4, 7, 12, 16, 19, 24, 28};
    unsigned r = seed;
    for (int k = 0; k < 8; ++k) {
        // A linear congruential step that relies on unsigned wrap-around. The same seed gives the
        // same scatter on every run, so a clip changes only when its seed or numbers do.
        r = r * 1103515245u + 12345u;
        // Each bell has a slot of an eighth of the time plus up to 0.03 s of jitter. With seed 3
        // the first draw yields 83, so that bell starts at about 0.0098 s. The bells stay in
        // rising order as long as a slot is longer than the jitter, that is for seconds above
        // 0.24; the shortest sparkle used here is 0.25.
        const double at = seconds * k / 8.0 + static_cast<double>(r >> 16 & 0xff) / 255.0 * 0.03;
        s.Bell(at, 0.35, Note(root + steps[k]), 0.35, 3.01, 1.2, {0.001, 0.09, 0.05});
    }
    return s.Room(0.35);
}

// A soft knock of a hard material: a low body and a brief click.
Sound Knock(double hz, double body, double click) {
    Sound s(0.3);
    // The body starts 1.3 times too high and drops onto its pitch, which gives the strike its
    // thump: 676 down to 520 for Knock(520, ...).
    s.Tone(0, 0.25, hz * 1.3, hz, 1.0, {0.001, body, 0.05});
    // An overtone at 2.76 times the pitch, not a whole multiple, so it sounds like struck material
    // rather than a plain musical note.
    s.Tone(0, 0.06, hz * 2.76, hz * 2.7, 0.4, {0.001, body * 0.4, 0.02});
    s.Noise(0, 0.04, click, click * 0.5, 0.3, {0.0005, 0.006, 0.01}, 400);
    return s.Room(0.15);
}

// A rising glow of magic: a glide under a shimmer of bells.
Sound Rise(double seconds, int root, double gain) {
    Sound s(seconds + 0.6);
    // The glide covers two octaves centred on root: for root 72 it goes from note 60 to note 84.
    s.Tone(0, seconds, Note(root - 12), Note(root + 12), gain * 0.5, {seconds * 0.6, seconds, 0.1}, Wave::Triangle, 6, 0.01);
    s.Noise(0, seconds, 800, 7000, gain * 0.25, {seconds * 0.7, seconds, 0.1}, 600);
    // Five bells start between 0.4 and 0.88 of the glide, so the last one enters before the glide
    // ends. For 0.6 s they start at 0.24, 0.312, 0.384, 0.456 and 0.528.
    s.Arpeggio(seconds * 0.4, seconds * 0.12, Note(root), {0, 7, 12, 16, 19}, gain * 0.45, true, 0.5);
    return s.Room(0.35);
}

// A soft low boom: filtered noise over a falling sub tone.
Sound Boom(double seconds, double gain) {
    Sound s(seconds + 0.4);
    s.Noise(0, seconds, 2500, 120, gain, {0.002, seconds * 0.25, seconds * 0.4});
    s.Tone(0, seconds, 140, 45, gain * 0.9, {0.002, seconds * 0.3, seconds * 0.4});
    return s.Room(0.3, 1.3);
}

}  // namespace

// Each key becomes the clip's name exactly as spelled here, odd spellings included, so correcting
// one renames the clip. Nothing checks for a repeated key. The bare blocks only give each local s
// its own scope.
std::vector<Effect> AllEffects() {
    std::vector<Effect> e;
    // ---- the shot and the board
    {
        Sound s(0.3);
        s.Noise(0, 0.22, 1200, 5000, 0.6, {0.01, 0.06, 0.08}, 400);
        s.Tone(0, 0.18, 700, 300, 0.45, {0.003, 0.05, 0.05});
        e.push_back(Make("b_shoot", kSmall, s.Room(0.1)));
    }
    // Despite its key this clip is a bubble pop; the recipe called Boom serves item_boom and
    // FireworkBurst.
    e.push_back(Make("b_boom", kSmall, Pop(520)));
    {
        Sound s(0.25);
        s.Tone(0, 0.18, 260, 150, 1.0, {0.002, 0.04, 0.05}, Wave::Triangle);
        s.Noise(0, 0.05, 2000, 600, 0.3, {0.001, 0.01, 0.02});
        e.push_back(Make("b_hit_no_match", kSmall, s));
    }
    e.push_back(Make("b_bounce_bucket_hit", kSmall, Knock(520, 0.03, 5000)));
    {
        Sound s(0.45);
        s.Tone(0, 0.2, 260, 620, 0.8, {0.002, 0.05, 0.05});
        s.Tone(0.05, 0.25, 780, 1300, 0.3, {0.002, 0.05, 0.06});
        s.Noise(0, 0.12, 900, 300, 0.25, {0.01, 0.04, 0.04});
        e.push_back(Make("b_enter_buchet", kSmall, s.Room(0.2)));
    }
    {
        Sound s = Jingle({0, 7, 12}, 0.06, 79, true, {}, 0.2);
        // Added after Jingle has applied its Room, so this slide stays dry under the bells.
        s.Tone(0, 0.2, 300, 700, 0.3, {0.002, 0.05, 0.05});
        e.push_back(Make("b_enter_buchet_1", kMid, s));
    }
    {
        Sound s(0.3);
        s.Tone(0, 0.07, 600, 900, 0.7, {0.002, 0.03, 0.02});
        s.Tone(0.08, 0.1, 800, 1200, 0.7, {0.002, 0.04, 0.03});
        e.push_back(Make("b_change", kSmall, s.Room(0.2)));
    }
    // The three combos grow in several ways at once: the root climbs 72, 74, 76, the tune has 3, 4
    // and then 6 notes, and only the third gets bells, a chord and the top level.
    e.push_back(Make("combo1", kMid, Jingle({0, 4, 7}, 0.07, 72, false, {}, 0.25)));
    e.push_back(Make("combo2", kMid, Jingle({0, 4, 7, 12}, 0.07, 74, false, {}, 0.3)));
    e.push_back(Make("combo3", kBig, Jingle({0, 4, 7, 12, 16, 19}, 0.06, 76, true, {0, 4, 7}, 0.6)));
    {
        Sound s(0.9);
        s.Tone(0, 0.4, Note(64), Note(64), 0.5, {0.01, 0.25, 0.05}, Wave::Triangle);
        s.Tone(0.45, 0.4, Note(64), Note(64), 0.5, {0.01, 0.25, 0.05}, Wave::Triangle);
        // The bells double the two tones an octave higher, at the same start times.
        s.Bell(0, 0.4, Note(76), 0.25);
        s.Bell(0.45, 0.4, Note(76), 0.25);
        e.push_back(Make("b_remain_10_bubbles", kMid, s.Room(0.2)));
    }
    {
        Sound s(0.8);
        s.Tone(0, 0.6, 330, 180, 0.7, {0.02, 0.3, 0.2}, Wave::Triangle, 7, 0.02);
        e.push_back(Make("sfx_bubbles_deadlline", kMid, s.Room(0.25)));
    }
    // ---- powers and special bubbles
    {
        Sound s(1.3);
        s.Noise(0, 1.1, 600, 3500, 0.8, {0.05, 0.4, 0.4}, 150);
        s.Crackle(0.05, 1.0, 40, 0.35, 7);
        s.Tone(0, 0.9, 110, 70, 0.4, {0.05, 0.4, 0.3});
        e.push_back(Make("b_fire", kMid, s.Room(0.25)));
    }
    {
        Sound s(0.9);
        // Four bursts 0.06 s apart, each 0.12 s long, so each one begins halfway through the one
        // before.
        for (int k = 0; k < 4; ++k) s.Noise(k * 0.06, 0.12, 9000, 1500, 0.7, {0.001, 0.02, 0.04}, 1500);
        s.Tone(0, 0.6, 2400, 300, 0.35, {0.001, 0.12, 0.2}, Wave::SoftSaw, 37, 0.08);
        e.push_back(Make("b_lightning", kMid, s.Room(0.3)));
    }
    for (const char* key : {"b_bingshuang", "b_ice"}) {
        // Both keys share one recipe, and this flag picks the longer, louder form. The std::string
        // matters: comparing two const char* with == would compare addresses, not text.
        const bool big = std::string(key) == "b_bingshuang";
        Sound s(big ? 1.3 : 0.8);
        const int notes[] = {91, 96, 88, 98, 93};
        // The small form takes only the first three notes, 91, 96 and 88. The larger count must
        // not exceed the size of the array.
        for (int k = 0; k < (big ? 5 : 3); ++k) s.Bell(k * 0.07, 0.6, Note(notes[k]), 0.4, 2.76, 2.0, {0.001, 0.15, 0.1});
        s.Noise(0, big ? 0.9 : 0.4, 9000, 4000, 0.2, {0.01, 0.2, 0.2}, 3000);
        e.push_back(Make(key, big ? kMid : kSmall, s.Room(0.4)));
    }
    {
        Sound s(0.8);
        for (int k = 0; k < 3; ++k) s.Mallet(k * 0.09, 0.3, Note(60 + 5 * k), 0.7, {0.001, 0.05, 0.03});
        s.Noise(0, 0.3, 1500, 500, 0.25, {0.002, 0.05, 0.08});
        e.push_back(Make("b_wood", kSmall, s.Room(0.2)));
    }
    {
        Sound s(1.0);
        s.Tone(0, 0.8, 1800, 500, 0.6, {0.005, 0.4, 0.2}, Wave::Triangle, 23, 0.03);
        // Held at 1.5 times the first tone at both ends, with the same last two arguments, so the
        // pair falls together a fifth apart.
        s.Tone(0, 0.8, 2700, 750, 0.2, {0.005, 0.3, 0.2}, Wave::Sine, 23, 0.03);
        e.push_back(Make("sfx_laser", kMid, s.Room(0.3)));
    }
    e.push_back(Make("item_boom", kBig, Boom(0.9, 1.0)));
    {
        Sound s = Boom(0.5, 0.8);
        s.Arpeggio(0.05, 0.05, Note(84), {0, 7, 12}, 0.2, true, 0.3);
        e.push_back(Make("FireworkBurst", kMid, s));
    }
    {
        Sound s(0.8);
        s.Noise(0, 0.6, 1500, 7000, 0.7, {0.2, 0.5, 0.1}, 800);
        s.Tone(0, 0.55, 500, 1600, 0.25, {0.1, 0.5, 0.1});
        e.push_back(Make("FireworksShoot", kSmall, s.Room(0.2)));
    }
    {
        Sound s(0.5);
        s.Noise(0, 0.35, 3000, 600, 0.8, {0.01, 0.08, 0.15}, 200);
        s.Tone(0, 0.2, 400, 800, 0.25, {0.005, 0.05, 0.05});
        e.push_back(Make("b_air", kSmall, s.Room(0.3)));
    }
    {
        Sound s = Knock(180, 0.05, 2500);
        s.Noise(0.02, 0.2, 1800, 400, 0.4, {0.002, 0.04, 0.06});
        e.push_back(Make("b_stone", kSmall, s));
    }
    e.push_back(Make("b_guadian", kSmall, Jingle({0, 12}, 0.05, 84, true, {}, 0.25)));
    {
        Sound s(0.6);
        s.Bell(0, 0.45, Note(86), 0.6, 1.41, 3.0, {0.001, 0.06, 0.05});
        s.Bell(0.07, 0.45, Note(93), 0.5, 1.41, 3.0, {0.001, 0.06, 0.05});
        s.Noise(0, 0.05, 9000, 4000, 0.3, {0.0005, 0.01, 0.02}, 2000);
        e.push_back(Make("b_lock_destroy", kMid, s.Room(0.25)));
    }
    {
        Sound s(0.3);
        s.Tone(0, 0.2, 1400, 900, 0.6, {0.001, 0.02, 0.05}, Wave::Triangle);
        s.Noise(0, 0.08, 8000, 3000, 0.4, {0.0005, 0.01, 0.02}, 2500);
        e.push_back(Make("b_spikey", kSmall, s.Room(0.15)));
    }
    e.push_back(Make("b_color_ball", kMid, Sparkle(0.35, 79, 3)));
    e.push_back(Make("magic_ball", kMid, Sparkle(0.5, 74, 11)));
    {
        Sound s(0.6);
        s.Tone(0, 0.4, 900, 300, 0.6, {0.01, 0.15, 0.2}, Wave::Triangle, 14, 0.05);
        s.Noise(0, 0.3, 2500, 800, 0.3, {0.02, 0.1, 0.1});
        e.push_back(Make("b_spider_web_attach", kSmall, s.Room(0.2)));
    }
    {
        Sound s(0.5);
        for (int k = 0; k < 5; ++k) s.Noise(k * 0.035, 0.06, 6000, 2000, 0.6, {0.001, 0.01, 0.02}, 1200);
        s.Tone(0, 0.2, 500, 1000, 0.3, {0.002, 0.05, 0.05});
        e.push_back(Make("b_spider_web_destroy", kSmall, s.Room(0.2)));
    }
    {
        Sound s(0.4);
        s.Tone(0, 0.3, 320, 200, 0.8, {0.002, 0.06, 0.1}, Wave::Triangle);
        s.Tone(0.02, 0.1, 900, 600, 0.3, {0.002, 0.02, 0.04});
        e.push_back(Make("sfx_snails_hit", kSmall, s.Room(0.15)));
    }
    {
        Sound s(0.6);
        s.Tone(0, 0.15, 700, 1300, 0.6, {0.005, 0.05, 0.04}, Wave::Sine, 18, 0.04);
        s.Tone(0.17, 0.25, 900, 1600, 0.6, {0.005, 0.08, 0.06}, Wave::Sine, 18, 0.04);
        e.push_back(Make("sfx_snails_scared", kSmall, s.Room(0.2)));
    }
    {
        Sound s(0.7);
        s.Bell(0, 0.6, Note(67), 0.6, 1.0, 1.5, {0.002, 0.15, 0.1});
        s.Tone(0, 0.5, Note(55), Note(55), 0.3, {0.01, 0.2, 0.1}, Wave::Triangle);
        e.push_back(Make("sfx_snails_shield", kSmall, s.Room(0.3)));
    }
    e.push_back(Make("skill_super_1", kBig, Rise(0.6, 72, 1.0)));
    e.push_back(Make("skill_super_2", kBig, Rise(0.5, 76, 1.0)));
    {
        Sound s = Rise(0.35, 79, 1.0);
        s.Tone(0, 0.5, 2000, 600, 0.3, {0.005, 0.2, 0.1}, Wave::Triangle, 23, 0.03);
        e.push_back(Make("skill_super_3", kMid, s));
    }
    {
        Sound s = Rise(0.45, 67, 1.0);
        // Starts at 0.3 s, before the 0.45 s glide is over, so the burst overlaps the top of the
        // rise.
        s.Noise(0.3, 0.5, 3000, 200, 0.4, {0.005, 0.15, 0.2});
        e.push_back(Make("skill_super_4", kBig, s));
    }
    e.push_back(Make("skill_use", kMid, Rise(0.3, 79, 0.8)));
    e.push_back(Make("item_use", kMid, Jingle({0, 7, 12, 19}, 0.05, 79, true, {}, 0.3)));
    // ---- screens and rewards
    {
        Sound s(0.12);
        s.Tone(0, 0.06, 1800, 1200, 0.6, {0.0005, 0.01, 0.02});
        s.Noise(0, 0.02, 7000, 3000, 0.3, {0.0005, 0.004, 0.01}, 1500);
        e.push_back(Make("ButtonClick", kSmall, s));
    }
    {
        Sound s(0.6);
        s.Bell(0, 0.12, Note(83), 0.6, 2.0, 1.0, {0.001, 0.08, 0.02});
        s.Bell(0.08, 0.5, Note(88), 0.6, 2.0, 1.0, {0.001, 0.15, 0.1});
        e.push_back(Make("ui_coin", kMid, s.Room(0.25)));
    }
    e.push_back(Make("ui_collect", kMid, Jingle({0, 4, 7, 12}, 0.05, 84, true, {}, 0.3)));
    e.push_back(Make("ui_star", kMid, Sparkle(0.25, 84, 5)));
    // The win stars climb by root, 76, 79 and 84; the third also adds an octave note and fills the
    // chord with its major third.
    e.push_back(Make("ui_winstar1", kBig, Jingle({0, 7}, 0.05, 76, true, {0, 7}, 0.5)));
    e.push_back(Make("ui_winstar2", kBig, Jingle({0, 7}, 0.05, 79, true, {0, 7}, 0.5)));
    e.push_back(Make("ui_winstar3", kBig, Jingle({0, 7, 12}, 0.05, 84, true, {0, 4, 7}, 0.7)));
    e.push_back(Make("ui_win", kBig, Jingle({0, 4, 7, 12, 7, 12, 16}, 0.11, 72, false, {0, 4, 7, 12}, 1.0)));
    e.push_back(Make("ui_game_complete", kBig, Jingle({0, 4, 7, 9, 12, 16, 19, 24}, 0.09, 72, true, {0, 4, 7, 12}, 1.2)));
    // The offsets step downward, and the minor chord enters with the last note, at 3 * 0.22 = 0.66
    // s.
    e.push_back(Make("ui_lose", kMid, Jingle({7, 6, 5, 0}, 0.22, 67, false, {0, 3, 7}, 0.9)));
    e.push_back(Make("ui_game_start", kBig, Jingle({0, 4, 7, 12}, 0.1, 72, false, {0, 4, 7}, 0.6)));
    // Chained onto the finished sparkle, so the arpeggio follows Sparkle's Room and enters at 0.5
    // s, when the bells' slots have run out.
    e.push_back(Make("ui_level_unlocked", kBig, Sparkle(0.5, 79, 9).Arpeggio(0.5, 0.08, Note(72), {0, 7, 12}, 0.4)));
    e.push_back(Make("ui_save", kMid, Jingle({0, 5, 9, 12}, 0.08, 77, true, {0, 4, 7}, 0.5)));
    e.push_back(Make("ui_reward", kBig, Jingle({0, 4, 7, 12, 16}, 0.07, 79, true, {0, 4, 7}, 0.7)));
    e.push_back(Make("ui_target_item", kMid, Jingle({0, 12}, 0.08, 79, false, {}, 0.3)));
    e.push_back(Make("ui_life", kMid, Jingle({0, 4, 9}, 0.08, 77, true, {}, 0.4)));
    e.push_back(Make("ui_life_fly", kSmall, Swoop(0.4, 1500, 6000, 500, 1100)));
    e.push_back(Make("ui_get_seed", kMid, Jingle({0, 2, 7}, 0.07, 74, false, {}, 0.4)));
    e.push_back(Make("ui_flower_open", kMid, Sparkle(0.6, 72, 13)));
    {
        Sound s(1.4);
        s.Tone(0, 1.2, Note(60), Note(72), 0.4, {0.4, 1.0, 0.3}, Wave::Triangle, 5, 0.01);
        s.Arpeggio(0.3, 0.2, Note(72), {0, 2, 4, 7, 9}, 0.3, true, 0.6);
        e.push_back(Make("flower_growing", kMid, s.Room(0.35)));
    }
    e.push_back(Make("ui_popup_start_level_appear", kSmall, Swoop(0.25, 800, 5000, 300, 800)));
    // The same swoop as the appear clip with both pairs of frequencies swapped, so it falls where
    // the other rises. Change the two together to keep them mirrored.
    e.push_back(Make("ui_popup_start_level_disappear", kSmall, Swoop(0.25, 5000, 800, 800, 300)));
    e.push_back(Make("ui_info_swoop", kSmall, Swoop(0.2, 1200, 4000, 400, 700)));
    e.push_back(Make("ui_Recover_swoop", kSmall, Swoop(0.2, 4000, 1200, 700, 400)));
    {
        Sound s(0.8);
        for (int k = 0; k < 8; ++k) s.Tone(k * 0.08, 0.05, 1200, 1000, 0.4, {0.001, 0.01, 0.02});
        s.Noise(0, 0.7, 1500, 3000, 0.3, {0.1, 0.4, 0.2}, 500);
        e.push_back(Make("ui_button_pinwheel", kSmall, s.Room(0.2)));
    }
    {
        Sound s(0.3);
        s.Mallet(0, 0.25, Note(67), 0.7);
        s.Tone(0, 0.05, 1500, 900, 0.3, {0.001, 0.01, 0.02});
        e.push_back(Make("ui_wheel_button_down", kSmall, s.Room(0.2)));
    }
    {
        Sound s(1.0);
        // The squared term shrinks the gaps from 0.087 s to 0.039 s, so the ticks speed up like a
        // wheel gaining pace. The last starts at 0.567 s. Past k = 15 the start times would run
        // backwards.
        for (int k = 0; k < 10; ++k) s.Tone(k * 0.09 - k * k * 0.003, 0.04, 1400, 1100, 0.5, {0.001, 0.008, 0.02});
        s.Noise(0, 0.8, 900, 3500, 0.3, {0.3, 0.5, 0.2}, 400);
        e.push_back(Make("ui_wheel_rot_start", kSmall, s.Room(0.2)));
    }
    e.push_back(Make("ui_wheel_rot_end_1", kBig, Jingle({0, 4, 7, 12}, 0.09, 76, true, {0, 4, 7}, 0.6)));
    // The fortune prizes climb with their number.
    for (int k = 1; k <= 8; ++k) {
        const std::string key = "ui_get_fortune_" + std::to_string(k);
        std::vector<int> notes{0, 4, 7};
        // Every second prize gains a note: (k + 1) / 2 gives 1, 1, 2, 2, 3, 3, 4, 4. The extras go
        // up the chord from the octave, 12, 16, 19, then 24 as extra / 3 moves up an octave.
        // Prizes with equal counts still differ, because the root is 70 + k.
        for (int extra = 0; extra < (k + 1) / 2; ++extra) notes.push_back(12 + (extra % 3 == 0 ? 0 : extra % 3 == 1 ? 4 : 7) + 12 * (extra / 3));
        // Builds the Effect directly because the key is a std::string and Make takes a const
        // char*.
        e.push_back({key, Jingle(notes, 0.07, 70 + k, true, {0, 4, 7}, 0.5).Finish(kBig)});
    }
    return e;
}

}  // namespace soundgen
