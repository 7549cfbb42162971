#include "levelgen/BotArena.h"

#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "app/BaseUIAnimation.h"
#include "app/CommandLine.h"
#include "app/InitGame.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "level/bot/AutoPlayer.h"
#include "level/flow/LevelManager.h"
#include "level/powers/MuTong.h"
#include "level/flow/PassLevel.h"
#include "level/shot/ReadyBubble.h"
#include "meta/DareUI.h"
#include "level/match/RemoveController.h"
#include "scenes/builders/Scenes.h"

namespace fs = std::filesystem;

namespace levelgen {

namespace {

constexpr float kFrame = 1.f / 60.f;  // the headless game's fixed frame
constexpr int kFirstBoss = 80001;
// The arena's clock: a fixed moment that moves with the frames, as a headless run's
// does, so that what reads the clock (the boss's score showings) plays the same on every run.
constexpr double kArenaClockStart = 1767225600;  // 2026-01-01 00:00 UTC

// Gives the constructor a newly made DataManager to copy over the shared instance.
struct FreshData : DataManager {};

// What a run's fork hands back through its pipe.
template <class Run>
struct Message {
    Run run;
    bool failed = false;
};

// Runs `play` in a fork of this process, which starts from the state the arena set up.
template <class Run, class Play>
Run InFork(Play play, const std::string& what) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe for a bot run");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot fork a bot run");
    if (pid == 0) {
        close(fds[0]);
        Message<Run> out;
        try {
            out.run = play();
        } catch (const std::exception&) {
            out.failed = true;
        }
        const ssize_t written = write(fds[1], &out, sizeof out);
        _exit(written == static_cast<ssize_t>(sizeof out) && !out.failed ? 0 : 1);
    }
    close(fds[1]);
    Message<Run> in;
    const ssize_t got = read(fds[0], &in, sizeof in);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != static_cast<ssize_t>(sizeof in) || in.failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the bot run of " + what + " did not finish");
    return in.run;
}

// What the headless game does from its first frame, in this process.
BotRun PlayHere(int number, std::uint64_t seed, long long frameCap, bool untilWon) {
    eng::Random::InitState(seed);
    LevelManager& lm = LevelManager::Instance();
    lm.iNowSelectLevelIndex = number;
    // Every boss at full health: the first boss ever has little, but a later draw
    // may bring any boss back at full health, and its shots must do for that too.
    if (number >= kFirstBoss) {
        DataManager::SaveUserDate("DB_FirstInHuangchong", 1);
        DataManager::SaveUserDate("DB_FirstInHuangchong1", 1);
    }
    eng::SceneManager::LoadScene("GameScene");
    AutoPlayer bot;
    BotRun run;
    while (run.frames < frameCap) {
        bot.BeforeFrame();
        eng::Engine::Get().Frame(kFrame);
        eng::Input::BeginFrame();
        ++run.frames;
        if (!lm.sLoadError.empty()) throw std::runtime_error("level " + std::to_string(number) + ": " + lm.sLoadError);
        if (lm.outcome.finished && lm.outcome.level == number) {
            run = {true, lm.outcome.win, lm.outcome.score, lm.outcome.shots, run.frames, lm.iBubbleCount};
            break;
        }
        if (untilWon && RemoveController::LevelWon()) {
            run = {true, true, lm.iNowScore, bot.shots(), run.frames, lm.iBubbleCount};
            break;
        }
        if (bot.Stuck()) break;
    }
    if (!run.finished) run.shots = bot.shots();
    return run;
}

DareRun PlayDareHere(std::uint64_t seed, long long frameCap) {
    eng::Random::InitState(seed);
    DareUI::BeginRun();
    LevelManager& lm = LevelManager::Instance();
    eng::SceneManager::LoadScene("GameScene");
    AutoPlayer bot;
    DareRun run;
    // The cap counts from the start of each level.
    long long frames = 0;
    for (int level = lm.iNowSelectLevelIndex; frames < frameCap; ++frames) {
        bot.BeforeFrame();
        eng::Engine::Get().Frame(kFrame);
        eng::Input::BeginFrame();
        if (!lm.sLoadError.empty()) throw std::runtime_error("level " + std::to_string(lm.iNowSelectLevelIndex) + ": " + lm.sLoadError);
        if (lm.outcome.finished) {
            run = {true, lm.outcome.win, lm.dareIndex};
            break;
        }
        if (lm.iNowSelectLevelIndex != level) {
            level = lm.iNowSelectLevelIndex;
            frames = 0;
        }
        if (bot.Stuck()) break;
    }
    if (!run.finished) run.won = lm.dareIndex;
    return run;
}

}  // namespace

fs::path BotArena::Overlay(const fs::path& assets, const fs::path& dir) {
    const fs::path root = dir / "assets";
    fs::create_directories(root / "Data" / "level");
    // Links need absolute targets, since a relative one would be looked up from the link's own
    // folder. An existing link of the same name makes this throw, so dir should be new.
    for (const fs::directory_entry& e : fs::directory_iterator(assets))
        if (e.path().filename() != "Data") fs::create_symlink(fs::absolute(e.path()), root / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(assets / "Data"))
        if (e.path().filename() != "level") fs::create_symlink(fs::absolute(e.path()), root / "Data" / e.path().filename());
    return root;
}

BotArena::BotArena(const fs::path& assetRoot) : levelDir_(assetRoot / "Data" / "level") {
    // A process that has run other games (a test binary) starts over as a fresh one would.
    eng::Engine::Reset();
    eng::Input::Reset();
    eng::PlayerPrefs::OpenInMemory();
    eng::Resources::Clear();
    eng::Resources::SetAssetRoot(assetRoot.string());
    const FreshData fresh;
    DataManager::Instance() = fresh;
    LevelManager& lm = LevelManager::Instance();
    lm.hooks = {};
    lm.outcome = {};
    lm.sLoadError.clear();
    lm.iFailure = lm.iLastFailureLevelID = lm.iFailureAll = 0;
    lm.bRstart = lm.bLastWin = lm.bLoseGame = false;
    BaseUIAnimation::hooks = {};
    PassLevel::hooks = {};
    ReadyBubble::hooks = {};
    MuTong::hooks = {};
    InitGame::hooks = {};
    eng::Time::timeScale = 1;
    Util::SetClock([] { return kArenaClockStart + eng::Time::unscaledTime; });
    CommandLine cl;
    cl.headless = true;
    cl.level = 1;
    RegisterScenes(cl);
}

BotRun BotArena::Play(int number, const std::string& text, std::uint64_t seed, long long frameCap, bool untilWon) const {
    Write(number, text);
    return InFork<BotRun>([&] { return PlayHere(number, seed, frameCap, untilWon); }, "level " + std::to_string(number));
}

void BotArena::Write(int number, const std::string& text) const {
    std::ofstream(levelDir_ / (LevelManager::LevelFileName(number) + ".txt"), std::ios::binary | std::ios::trunc) << text;
}

DareRun BotArena::PlayDare(std::uint64_t seed, long long frameCap) const {
    return InFork<DareRun>([&] { return PlayDareHere(seed, frameCap); }, "a dare run");
}

}  // namespace levelgen
