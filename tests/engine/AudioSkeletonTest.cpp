/*
 * Steps the engine in fixed 1/60 s frames and checks skeleton animation, audio playback and WAV
 * loading by what can be observed from outside: the frame a callback fires on, the poses handed
 * out, and the voices a silent backend has recorded. EngineFixture resets the engine around each
 * test and collects warnings; the skeleton and audio fixtures add a node with the component under
 * test. Engine, log sink and audio backend are global, so the order of setup and teardown matters.
 * The WAV tests need none of that and write real files to the temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"

using namespace eng;

namespace {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting before the sink goes in keeps anything logged by the reset itself out of this
        // test's warnings.
        Engine::Reset();
        Log::SetSink([this](LogLevel l, const std::string& m) {
            if (l >= LogLevel::Warning) warnings.push_back(m);
        });
    }
    void TearDown() override {
        Engine::Reset();
        // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
        Log::SetSink(nullptr);
    }
    // A constant step lets the tests state times as frame numbers: 0.5 s is 30 frames, 0.1 s is 6.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) Engine::Get().Frame(1.f / 60.f);
    }
    std::vector<std::string> warnings;
};

// ---------------------------------------------------------------- skeleton animation

class SkeletonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MakeFigure();
    }
    void MakeFigure() {
        node = Node::Create("figure");
        skel = node->AddComponent<SkeletonAnimation>();
        // In frames of 1/60 s these last 30, 15 and 60; the expected frame numbers below are built
        // from them.
        skel->Define("add", 0.5f);
        skel->Define("fly", 0.25f);
        skel->Define("idle", 1.f);
    }
    // Frame numbers at which the component-wide Complete fired, with the animation.
    void RecordCompletes() {
        skel->Complete = [this](TrackEntry& e) { completes.push_back({e.animation, Time::frameCount}); };
    }
    Node* node = nullptr;
    SkeletonAnimation* skel = nullptr;
    std::vector<std::pair<std::string, std::int64_t>> completes;
};

TEST_F(SkeletonTest, CompleteFiresAtEachEndScaledByTimeScale) {
    struct Case {
        const char* anim;
        bool loop;
        float timeScale;
        std::vector<std::int64_t> frames;  // of 1/60 s, within 90
    };
    // Expected frame = length / timeScale * 60. "add" at 2 takes 0.25 s and completes on frame 15;
    // looped at 0.5 it takes 1 s and completes on frame 60, with the next end at 120, outside the
    // run. At scale 0 time stands still and nothing completes.
    const Case cases[] = {
        {"add", false, 1, {30}},
        {"fly", true, 1, {15, 30, 45, 60, 75, 90}},
        {"add", false, 2, {15}},
        {"add", true, 0.5f, {60}},
        {"idle", false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.anim) + (c.loop ? " looped" : " once") + " x" + std::to_string(c.timeScale));
        // The reset starts the frame count over for each case and leaves the old node and skel
        // behind, so both are made again before use.
        Engine::Reset();
        MakeFigure();
        completes.clear();
        RecordCompletes();
        skel->timeScale = c.timeScale;
        int own = 0, ends = 0;
        TrackEntry* e = skel->SetAnimation(0, c.anim, c.loop);
        ASSERT_NE(e, nullptr);
        // The entry's own handler must fire as often as the component-wide one recorded in
        // completes.
        e->Complete = [&own](TrackEntry&) { ++own; };
        e->End = [&ends](TrackEntry&) { ++ends; };
        Run(90);
        std::vector<std::int64_t> got;
        for (auto& [anim, f] : completes) got.push_back(f);
        EXPECT_EQ(got, c.frames);
        EXPECT_EQ(own, static_cast<int>(c.frames.size()));
        // Reaching the end of an animation raises Complete, not End; End belongs to an entry
        // leaving its track.
        EXPECT_EQ(ends, 0);
        // A finished once animation holds its last pose on the track.
        EXPECT_EQ(skel->CurrentAnimation(0), c.anim);
        // trackTime is not wrapped by looping or held at the end: after 90 frames it is 1.5 s
        // times the scale, even for "fly", which lasts 0.25 s.
        EXPECT_NEAR(skel->GetCurrent(0)->trackTime, 1.5f * c.timeScale, 1e-4f);
    }
}

TEST_F(SkeletonTest, QueuedAnimationsStartWhenThePreviousEnds) {
    RecordCompletes();
    std::vector<std::pair<std::string, std::int64_t>> ends;
    auto endLog = [&ends](TrackEntry& e) { ends.push_back({e.animation, Time::frameCount}); };

    // The returned entry is used at once to attach End, which works for a playing entry and a
    // queued one alike.
    skel->SetAnimation(0, "add", false)->End = endLog;
    skel->AddAnimation(0, "fly", true)->End = endLog;
    // 29 frames are 0.483 s, just short of the 0.5 s of "add"; the next frame both ends it and
    // starts "fly".
    Run(29);
    EXPECT_EQ(skel->CurrentAnimation(0), "add");
    Run(1);
    EXPECT_EQ(skel->CurrentAnimation(0), "fly");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], std::make_pair(std::string("add"), std::int64_t{30}));
    // "fly" started on frame 30, so its first loop completes on frame 45.
    Run(15);
    ASSERT_EQ(completes.size(), 2u);
    EXPECT_EQ(completes[1], std::make_pair(std::string("fly"), std::int64_t{45}));

    // Queued behind a loop: the loop under way finishes, then the delay runs.
    Run(5);  // frame 50: fly is 20 frames in, 10 into its second loop
    // The second loop of "fly" ends on frame 60 and the delay of 0.1 s adds 6 frames, so "idle" is
    // due on frame 66.
    skel->AddAnimation(0, "idle", false, 0.1f);
    Run(10);
    EXPECT_EQ(skel->CurrentAnimation(0), "fly");  // frame 60: its loop ended, the delay runs
    Run(5);
    EXPECT_EQ(skel->CurrentAnimation(0), "fly");
    Run(1);  // frame 66 = 30 + 30 + 6
    EXPECT_EQ(skel->CurrentAnimation(0), "idle");
    EXPECT_EQ(ends.back(), std::make_pair(std::string("fly"), std::int64_t{66}));

    // On an empty track the delay comes first.
    skel->AddAnimation(1, "add", false, 0.25f);
    // Counted from frame 66: 15 frames of delay and 30 of "add" give 111. This run stops at 110,
    // where the last completion is still that of "fly".
    Run(44);
    EXPECT_EQ(completes.back().first, "fly");
    Run(1);
    EXPECT_EQ(completes.back(), std::make_pair(std::string("add"), std::int64_t{111}));
}

TEST_F(SkeletonTest, SetAnimationReplacesAndDropsTheQueue) {
    int queuedEnds = 0;
    skel->SetAnimation(0, "idle", true);
    // This entry never gets to play; its handler is there to show that dropping a queued entry
    // raises no End.
    skel->AddAnimation(0, "fly", false)->End = [&queuedEnds](TrackEntry&) { ++queuedEnds; };
    Run(10);
    std::string endedAnim;
    // Handlers may be attached late, to an entry that is already playing.
    skel->GetCurrent(0)->End = [&endedAnim](TrackEntry& e) { endedAnim = e.animation; };
    // No frame runs between this call and the check, so End of the replaced entry has to fire
    // inside SetAnimation.
    skel->SetAnimation(0, "add", false);
    EXPECT_EQ(endedAnim, "idle");
    // Long enough for "add" to finish after 30 frames and for a surviving queue entry to take
    // over, which must not happen.
    Run(120);
    EXPECT_EQ(skel->CurrentAnimation(0), "add");
    EXPECT_EQ(queuedEnds, 0);

    skel->ClearTrack(0);
    EXPECT_EQ(skel->GetCurrent(0), nullptr);
    EXPECT_EQ(skel->CurrentAnimation(0), "");
}

TEST_F(SkeletonTest, UnknownNamesChangeNothing) {
    skel->SetAnimation(0, "fly", true);
    // A refused call returns null, logs one warning and leaves the playing animation and the queue
    // as they were. An unknown name and a negative track are treated alike.
    EXPECT_EQ(skel->SetAnimation(0, "flyy", true), nullptr);
    EXPECT_EQ(skel->AddAnimation(0, "nope", false), nullptr);
    EXPECT_EQ(skel->SetAnimation(-1, "fly", true), nullptr);
    EXPECT_EQ(skel->CurrentAnimation(0), "fly");
    EXPECT_EQ(warnings.size(), 3u);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("flyy"), std::string::npos);
    // One frame more than the 15-frame loop of "fly", so a wrongly queued entry would have had its
    // chance to start.
    Run(16);
    EXPECT_EQ(skel->CurrentAnimation(0), "fly");  // the queue stayed empty

    skel->DefineSkin("skill1");
    EXPECT_TRUE(skel->SetSkin("skill1"));
    EXPECT_FALSE(skel->SetSkin("skill9"));
    EXPECT_EQ(skel->skin(), "skill1");
    EXPECT_TRUE(skel->SetSkin(""));
    EXPECT_EQ(skel->skin(), "");
}

TEST_F(SkeletonTest, CallbacksFireInOrderAndMayChangeTheTracks) {
    std::vector<std::string> log;
    skel->Complete = [&log](TrackEntry& e) { log.push_back("all " + e.animation); };
    TrackEntry* add = skel->SetAnimation(0, "add", false);
    // The order for one completion is the entry's handler, the component-wide handler, then End of
    // an entry replaced meanwhile. Although SetAnimation is called here, in the middle of the
    // first handler, "end add" is held back until both Complete handlers have run; outside a
    // callback it fires at once.
    add->Complete = [&log, this](TrackEntry& e) {
        log.push_back("complete " + e.animation);
        TrackEntry* fly = skel->SetAnimation(0, "fly", true);
        fly->End = [&log](TrackEntry& f) { log.push_back("end " + f.animation); };
        // Clearing from inside a callback of the entry being cleared.
        fly->Complete = [this](TrackEntry&) { skel->ClearTracks(); };
    };
    add->End = [&log](TrackEntry& e) { log.push_back("end " + e.animation); };
    Run(30);
    EXPECT_EQ(log, (std::vector<std::string>{"complete add", "all add", "end add"}));
    // "fly" started on frame 30 and completes on 45. Its own handler clears the tracks, yet the
    // component-wide handler still gets the entry, and End follows last.
    Run(15);
    EXPECT_EQ(log, (std::vector<std::string>{"complete add", "all add", "end add", "all fly", "end fly"}));
    EXPECT_EQ(skel->GetCurrent(0), nullptr);
}

// A figure that plays one animation and, when it ends, starts over from a fresh
// state, replacing the very handler that is running (and then still using what it holds).
void PlayAgain(SkeletonAnimation& s, std::vector<std::string>& log) {
    s.Initialize();
    s.SetAnimation(0, "add", false);
    // The tag is too long for the in-place buffer of common std::string implementations, so it
    // lives on the heap and goes with its closure. Reading it after the assignment has replaced
    // the handler requires the component to keep the running closure alive until it returns.
    s.Complete = [&s, &log, tag = std::string("handler state longer than a short string")](TrackEntry&) {
        // This does not recurse deeply: the call installs the next handler and returns, and that
        // one runs 30 frames later.
        PlayAgain(s, log);
        log.push_back(tag + " " + std::to_string(Time::frameCount));
    };
}

TEST_F(SkeletonTest, AHandlerMayReinitialiseAndReplaceItself) {
    std::vector<std::string> log;
    PlayAgain(*skel, log);
    Run(120);
    ASSERT_EQ(log.size(), 4u);
    // The tag contains spaces itself, so the frame number is taken from after the last one: 30,
    // 60, 90, 120.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(log[i].substr(log[i].rfind(' ') + 1), std::to_string(30 * (i + 1)));
}

TEST_F(SkeletonTest, PoseFollowsTheTrackTimeEveryFrame) {
    std::vector<std::pair<std::string, float>> poses;
    // Called once per track and frame, lower track first, after time has advanced. 40 frames with
    // two tracks give 80 entries, even indexes for track 0 and odd ones for track 1.
    skel->pose = [&poses](SkeletonAnimation&, const std::string& a, float t, float len) {
        poses.push_back({a, t});
        EXPECT_GT(len, 0.f);
    };
    skel->SetAnimation(0, "fly", true);
    skel->SetAnimation(1, "add", false);
    Run(40);
    ASSERT_EQ(poses.size(), 80u);
    EXPECT_EQ(poses[0].first, "fly");
    EXPECT_NEAR(poses[0].second, 1.f / 60.f, 1e-5f);
    // Index 38 is track 0 on frame 20: 0.333 s less one loop of 0.25 s leaves 0.083 s.
    EXPECT_NEAR(poses[2 * 19].second, 20.f / 60.f - 0.25f, 1e-4f);  // wrapped into the second loop
    EXPECT_EQ(poses.back().first, "add");
    EXPECT_NEAR(poses.back().second, 0.5f, 1e-6f);  // held at the end
}

TEST_F(SkeletonTest, DestroyedOrInactiveFigureFiresNothing) {
    RecordCompletes();
    int ends = 0;
    skel->SetAnimation(0, "fly", true)->End = [&ends](TrackEntry&) { ++ends; };
    Run(20);
    ASSERT_EQ(completes.size(), 1u);
    // Inactive frames do not count as play: the track stays at 20 frames and goes on from there
    // once the node is active again.
    node->SetActive(false);
    Run(60);
    EXPECT_EQ(completes.size(), 1u);
    node->SetActive(true);
    Run(10);  // 20 + 10 frames of play: the second loop ends
    EXPECT_EQ(completes.size(), 2u);

    Ref<SkeletonAnimation> ref(skel);
    Destroy(node);
    Run(60);
    // The reference notices that its component is gone, while skel itself is now dangling and must
    // not be used.
    EXPECT_FALSE(ref);
    EXPECT_EQ(completes.size(), 2u);
    // Destroying the figure raises no End, unlike replacing or clearing a track.
    EXPECT_EQ(ends, 0);
}

// ---------------------------------------------------------------- audio

std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds, int channels = 1) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->channels = channels;
    // The cast rounds down to whole frames before multiplying by the channels, so each frame is
    // complete. The values are zero, which is silence.
    c->samples.resize(static_cast<std::size_t>(seconds * c->sampleRate) * channels);
    return c;
}

class AudioTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto b = std::make_unique<SilentAudioBackend>();
        // The raw pointer is taken before ownership moves to Audio; it may be used until TearDown
        // takes the backend away.
        backend = b.get();
        Audio::SetBackend(std::move(b));
        node = Node::Create("speaker");
        source = node->AddComponent<AudioSource>();
        Run(1);
    }
    void TearDown() override {
        // The engine is reset first, while the backend is still installed, so that sources being
        // torn down can still stop their voices on it.
        EngineFixture::TearDown();
        Audio::SetBackend(nullptr);
    }
    SilentAudioBackend* backend = nullptr;
    Node* node = nullptr;
    AudioSource* source = nullptr;
};

TEST(AudioClipTest, LengthCountsFramesNotSamples) {
    EXPECT_FLOAT_EQ(Clip("mono", 0.5f)->length(), 0.5f);
    EXPECT_FLOAT_EQ(Clip("stereo", 0.5f, 2)->length(), 0.5f);
    AudioClip empty;
    // Without channels there is nothing to divide by; the length is defined as 0.
    empty.channels = 0;
    EXPECT_EQ(empty.length(), 0.f);
}

// Files as a sound tool may write them: chunks before and after the samples, an odd
// chunk padded to even, and broken ones that must say why.
TEST(AudioClipTest, WavFilesLoadAsSavedAndSayWhatIsWrongWithTheRest) {
    AudioClip clip;
    clip.channels = 2;
    clip.sampleRate = 22050;
    // Six values in two channels are three frames or 12 bytes, and include both 16-bit limits.
    clip.samples = {0, 1, -1, 32767, -32768, 1234};
    const std::string dir = ::testing::TempDir();
    ASSERT_TRUE(SaveWav(clip, dir + "saved.wav"));
    std::string saved;
    {
        std::ifstream in(dir + "saved.wav", std::ios::binary);
        saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(saved.size(), 44u + 12u);
    // The saved file has a 12-byte RIFF header, a 24-byte format chunk and the data chunk from
    // offset 36, so the pieces can be rearranged below.
    const std::string fmt = saved.substr(12, 24), data = saved.substr(36);
    // Explicit lengths keep the embedded zero bytes. The RIFF size is left at 0, so the loader
    // must not depend on it; the extra chunk declares 3 bytes and carries a fourth as padding.
    const std::string riff("RIFF\0\0\0\0WAVE", 12), odd("LIST\x03\0\0\0abc\0", 12);

    struct Case {
        const char* name;
        std::string bytes;
        std::string error;  // empty: loads as the clip
    } cases[] = {
        {"as saved", saved, ""},
        {"odd chunk first", riff + odd + fmt + data, ""},
        {"trailing chunk", saved + odd, ""},
        {"not RIFF", "RIFX" + saved.substr(4), "is not a WAVE file"},
        {"too short", "RIFF", "is not a WAVE file"},
        {"samples cut", saved.substr(0, saved.size() - 2), "is cut short in its \"data\" chunk"},
        {"data first", riff + data + fmt, "has its samples before its format"},
        {"8-bit", saved.substr(0, 34) + std::string("\x08\0", 2) + saved.substr(36), "is not 16-bit PCM"},
        {"no data", saved.substr(0, 36), "has no samples"},
    };
    for (const Case& c : cases) {
        const std::string file = dir + "case.wav";
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before LoadWav opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        std::string error;
        auto loaded = LoadWav(file, error);
        EXPECT_EQ(error, c.error) << c.name;
        if (!c.error.empty()) {
            EXPECT_EQ(loaded, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(loaded, nullptr) << c.name;
        EXPECT_EQ(loaded->channels, 2) << c.name;
        EXPECT_EQ(loaded->sampleRate, 22050) << c.name;
        EXPECT_EQ(loaded->samples, clip.samples) << c.name;
    }
    std::string error;
    EXPECT_EQ(LoadWav(dir + "no-such.wav", error), nullptr);
    EXPECT_EQ(error, "cannot be read");
}

TEST_F(AudioTest, PlayIsRecordedAndLastsTheClipsLength) {
    source->clip = Clip("pop", 0.1f);
    source->Play();
    EXPECT_EQ(backend->played(), (std::vector<std::string>{"pop"}));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend->PlayingCount(), 1);
    Run(5);
    EXPECT_TRUE(source->isPlaying());
    // The clip lasts 6 frames. Checking after 5 and after 7 avoids depending on rounding at the
    // exact end.
    Run(2);  // 7/60 s > 0.1 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->PlayingCount(), 0);

    source->PlayOneShot(Clip("ding", 1), 0.5f);
    // A null clip is ignored: no voice, and no entry in the played list.
    source->PlayOneShot(nullptr);
    EXPECT_EQ(backend->played(), (std::vector<std::string>{"pop", "ding"}));
    EXPECT_FALSE(source->isPlaying());  // one-shots are not the source's clip
    // Stop also ends one-shots, although isPlaying does not count them.
    source->Stop();
    EXPECT_EQ(backend->PlayingCount(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheSourceWakes) {
    Node* n = Node::Create("music");
    {
        // Waking is held back until the scope closes, so the fields set after AddComponent are in
        // place when playOnAwake is looked at.
        Engine::BuildScope scope;
        auto* s = n->AddComponent<AudioSource>();
        s->clip = Clip("theme", 2);
        s->loop = true;
        s->playOnAwake = true;
        EXPECT_TRUE(backend->played().empty());
    }
    EXPECT_EQ(backend->played(), (std::vector<std::string>{"theme"}));
}

TEST_F(AudioTest, MuteSilencesAndUnmuteResumesALoop) {
    source->clip = Clip("theme", 0.5f);
    source->loop = true;
    source->volume = 0.3f;
    source->Play();
    source->PlayOneShot(Clip("pop", 1));
    EXPECT_EQ(backend->PlayingCount(), 2);

    source->mute = true;
    // The mute flag is a plain field, picked up by the source on its next frame.
    Run(1);
    EXPECT_EQ(backend->PlayingCount(), 0);
    EXPECT_TRUE(source->isPlaying());  // keeps its place while muted
    // While muted, neither call starts a voice or is recorded as played.
    source->PlayOneShot(Clip("pop", 1));
    source->Play();
    EXPECT_EQ(backend->PlayingCount(), 0);
    EXPECT_EQ(backend->played().size(), 2u);

    source->mute = false;
    source->volume = 0.15f;
    // The loop returns as a new voice at the current volume; the one-shots do not come back.
    Run(1);
    ASSERT_EQ(backend->PlayingCount(), 1);
    EXPECT_EQ(backend->played().back(), "theme");
    // Voices are numbered from 1 in the order they start, so the count of played entries is the
    // number of the latest voice.
    EXPECT_FLOAT_EQ(backend->VoiceVolume(static_cast<int>(backend->played().size())), 0.15f);
    source->volume = 0.2f;
    Run(1);
    EXPECT_FLOAT_EQ(backend->VoiceVolume(static_cast<int>(backend->played().size())), 0.2f);
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceStopsItsVoices) {
    source->clip = Clip("theme", 1);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Clip("pop", 1));
    // Deactivating the node, like disabling the component further down, stops the voices at once,
    // without waiting for a frame.
    node->SetActive(false);
    EXPECT_EQ(backend->PlayingCount(), 0);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // refused: the source is inactive
    EXPECT_EQ(backend->played().size(), 2u);
    EXPECT_EQ(warnings.size(), 1u);

    node->SetActive(true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_EQ(backend->PlayingCount(), 0);
    source->SetEnabled(true);
    source->Play();
    EXPECT_EQ(backend->PlayingCount(), 1);
    Destroy(node);
    // Destruction is carried through by the next frame, so the voice is checked after it.
    Run(1);
    EXPECT_EQ(backend->PlayingCount(), 0);
}

}  // namespace
