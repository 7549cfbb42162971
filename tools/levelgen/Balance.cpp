// Shots and star thresholds: a heuristic now, the bot's measurements once it plays.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/DataManager.h"
#include "levelgen/Board.h"
#include "levelgen/LevelGen.h"
#include "levelgen/Rng.h"

namespace levelgen {

namespace {

constexpr int kFirstDare = 10001, kFirstBoss = 80001;

int Round(double v, int step) { return std::max(step, static_cast<int>(std::lround(v / step)) * step); }

// What the bonus shots of a won level pay for `left` moves: 1000, 2000, ... capped at 9999 each.
int BonusShots(int left) {
    int sum = 0;
    for (int k = 1; k <= left; ++k) sum += std::min(1000 * k, 9999);
    return sum;
}

Board BoardOf(const Level& level) {
    int rows = 1;
    for (const Record& r : level.bubble) rows = std::max(rows, r.row + 1);
    Board b(rows);
    for (const Record& r : level.bubble) b.at({r.row, r.col}) = r.key;
    return b;
}

struct Measures {
    int bubbles = 0;
    int mustClear = 0;   // bubbles at or below the highest goal cell
    double meanGroup = 1;  // average same-colour group
    double hangShare = 0;  // share of the bubbles that one removal drops
};

Measures Measure(const Level& level) {
    const ConfigTable& kinds = BubbleKinds();
    const Board b = BoardOf(level);
    Measures m;
    std::vector<std::array<int, kCols>> type(b.rows, std::array<int, kCols>{});
    int goalTop = b.rows;
    for (GridPos p : b.FilledCells()) {
        ++m.bubbles;
        type[p.row][p.col] = RequireInt(kinds, b.at(p), "type");
        const int belf = RequireInt(kinds, b.at(p), "belf");
        if (belf != 0) goalTop = std::min(goalTop, p.row);
    }
    for (const Record& r : level.jysub) goalTop = std::min(goalTop, r.row);
    for (GridPos p : b.FilledCells())
        if (p.row >= goalTop && b.at(p) != "H") ++m.mustClear;

    // Same-colour groups.
    std::vector<std::array<bool, kCols>> seen(b.rows, std::array<bool, kCols>{});
    int groups = 0, inGroups = 0;
    for (GridPos p : b.FilledCells()) {
        const int t = type[p.row][p.col];
        if (t < 1 || t > 5 || seen[p.row][p.col]) continue;
        std::vector<GridPos> group{p};
        seen[p.row][p.col] = true;
        for (std::size_t i = 0; i < group.size(); ++i)
            for (GridPos q : b.Around(group[i]))
                if (b.Filled(q) && !seen[q.row][q.col] && type[q.row][q.col] == t) {
                    seen[q.row][q.col] = true;
                    group.push_back(q);
                }
        ++groups;
        inGroups += static_cast<int>(group.size());
    }
    if (groups > 0) m.meanGroup = static_cast<double>(inGroups) / groups;

    // Parts held by one bubble: only cells with few neighbours can hold a part alone.
    int dropped = 0;
    for (GridPos p : b.FilledCells()) {
        int neighbours = 0;
        for (GridPos q : b.Around(p)) neighbours += b.Filled(q);
        if (neighbours > 3 || b.at(p) == "H") continue;
        const int falls = FallsWithout(b, p);
        if (falls >= 3) dropped = std::max(dropped, falls);
    }
    if (m.bubbles > 0) m.hangShare = static_cast<double>(dropped) / m.bubbles;
    return m;
}

}  // namespace

Balance HeuristicBalance(const Level& level) {
    const LevelPlan& plan = level.plan;
    const Measures m = Measure(level);
    const double d = plan.difficulty;
    const int colours = static_cast<int>(level.colours.size());

    const double perShot = (1.0 + 0.6 * std::min(m.meanGroup, 6.0)) * (1.0 + std::min(0.6, m.hangShare));
    const double waste = 1.0 + 0.15 * std::max(0, colours - 3);
    // Falls and dropped elves spare part of what lies below the goal.
    const double need = std::max(4.0, 0.75 * m.mustClear) * waste / perShot;
    const double slack = 1.6 - 0.5 * d;

    Balance out;
    out.shots = std::clamp(static_cast<int>(std::lround(need * slack)) + 6, 18, 60);
    if (plan.number <= 10) out.shots += 10 - plan.number;

    const int n = m.bubbles;
    if (plan.number >= kFirstBoss) {
        // Only hits on the boss score there.
        out.stars = {100, 250, 400};
    } else if (plan.number >= kFirstDare) {
        // A dare level has no bonus shots.
        out.stars.star1 = Round(n * 10.0, 100);
        out.stars.star2 = out.stars.star1 + Round(n * 10.0, 100);
        out.stars.star3 = out.stars.star2 + Round(n * 15.0, 100);
    } else {
        // A won level pays its bonus shots for the moves left: two stars for a fifth
        // of the spare moves, three for a third of them.
        const int spare = std::max(0, out.shots - static_cast<int>(std::lround(need)));
        out.stars.star1 = std::max(1000, Round(n * 20.0, 500));
        out.stars.star2 = out.stars.star1 + Round(BonusShots(std::max(1, static_cast<int>(std::lround(spare * 0.2)))), 500);
        out.stars.star3 = out.stars.star1 + Round(BonusShots(std::max(2, static_cast<int>(std::lround(spare * 0.35)))) + n * 10.0, 500);
    }
    return out;
}

double TargetWinRate(double difficulty) { return 0.9 - 0.65 * std::clamp(difficulty, 0.0, 1.0); }

std::uint64_t BotSeed(const Options& o, int number, int k) {
    return StreamSeed(o.seed, number, "bot " + std::to_string(k)) & 0xFFFFFFFFu;
}

namespace {

Tuning TuneVariant(const Options& o, int number, int variant, const BotEvaluator& bot, int runs, int minShots) {
    Tuning plan;
    plan.variant = variant;
    const Level base = Generate(o, number, plan);
    const double target = TargetWinRate(base.plan.difficulty);
    auto textWith = [&](int shots) {
        Tuning t = plan;
        t.shots = shots;
        return LevelText(Generate(o, number, t));
    };

    // Shots to spare: what each win took. A level the bot rarely wins gets more seeds, up to
    // four times as many; one it cannot win even then is left untuned.
    const int spare = std::max({2 * base.shots, 60, minShots});
    std::vector<int> took;
    const std::string spareText = textWith(spare);
    int seeds = 0;
    for (int batch = runs; took.empty() && seeds < 4 * runs && seeds + batch <= 32; batch = seeds) {
        for (int k = seeds; k < seeds + batch; ++k) {
            const BotOutcome r = bot(spareText, BotSeed(o, number, k), true);
            if (r.win) took.push_back(r.shots);
        }
        seeds += batch;
    }
    // The nearest count of wins: several seeds often win on the same shot, which lifts the rate a little anyway.
    const int needed = std::max(1, static_cast<int>(std::lround(target * seeds)));
    Tuning out = plan;
    out.winRate = 0;
    if (took.empty()) return out;
    std::sort(took.begin(), took.end());
    int shots = std::max(minShots, took[std::min<std::size_t>(needed, took.size()) - 1]);

    // For real at that count; the launcher runs short near the end, so a shot or two more may be needed.
    std::vector<int> scores, used;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string text = textWith(shots);
        scores.clear();
        used.clear();
        out.wins = 0;
        for (int k = 0; k < seeds; ++k) {
            const BotOutcome r = bot(text, BotSeed(o, number, k), false);
            if (!r.win) continue;
            scores.push_back(r.score);
            used.push_back(r.shots);
            out.wins |= 1u << k;
        }
        if (static_cast<int>(scores.size()) >= std::min<int>(needed, static_cast<int>(took.size())) || shots >= spare) break;
        shots = std::min(spare, shots + 2);
    }
    out.winRate = static_cast<double>(scores.size()) / seeds;
    if (scores.empty()) return out;
    out.shots = shots;
    std::sort(scores.begin(), scores.end());
    std::sort(used.begin(), used.end());
    out.botShots = used[used.size() / 2];
    auto at = [&scores](double q) { return scores[static_cast<std::size_t>(q * (scores.size() - 1))]; };
    // One star for any win: half the lowest winning score, so a run a little
    // worse than any the bot made still earns it.
    Stars st{std::max(100, scores.front() / 200 * 100), Round(at(0.5), 100), Round(at(0.85), 100)};
    st.star2 = std::max(st.star2, st.star1 + 100);
    st.star3 = std::max(st.star3, st.star2 + 100);
    out.stars = st;
    return out;
}

}  // namespace

Tuning TuneLevel(const Options& o, int number, const BotEvaluator& bot, int runs, int minShots) {
    Tuning out;
    for (int variant = 0; variant <= 3; ++variant) {
        out = TuneVariant(o, number, variant, bot, runs, minShots);
        if (out.shots) break;
    }
    if (out.shots) return out;
    // Never won in any draw: the first layout stays, with the heuristic shots.
    Tuning never;
    never.winRate = 0;
    return never;
}

int DareBudget(const Options& o, const std::vector<std::vector<int>>& used, int draws, double target) {
    constexpr int kRunLength = 4;
    constexpr long long kLost = std::numeric_limits<long long>::max();
    const int pool = static_cast<int>(used.size());
    if (pool < kRunLength || draws < 1) return 0;
    Rng rng(StreamSeed(o.seed, 10000, "dare draws"));
    std::vector<long long> costs;
    for (int d = 0; d < draws; ++d) {
        std::vector<int> picked;
        while (static_cast<int>(picked.size()) < kRunLength) {
            const int n = rng.Range(0, pool);
            if (std::find(picked.begin(), picked.end(), n) == picked.end()) picked.push_back(n);
        }
        long long cost = 0;
        for (int n : picked) {
            const std::vector<int>& plays = used[static_cast<std::size_t>(n)];
            const int m = plays.empty() ? -1 : plays[static_cast<std::size_t>(rng.Range(0, static_cast<int>(plays.size())))];
            if (m < 0) {
                cost = kLost;
                break;
            }
            cost += m;
        }
        costs.push_back(cost);
    }
    std::sort(costs.begin(), costs.end());
    const int needed = std::clamp(static_cast<int>(std::lround(target * draws)), 1, draws);
    const long long budget = costs[static_cast<std::size_t>(needed - 1)];
    return budget == kLost ? 0 : static_cast<int>(budget);
}

}  // namespace levelgen
