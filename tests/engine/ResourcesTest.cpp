/*
 * Checks how Resources finds text, sprites and clips by path, where it takes its asset root from,
 * and how templates build node trees. Its registries are shared by the whole program, so the
 * fixture clears them before and after each test. It also points the asset root at a scratch
 * folder and collects log lines, which tests count to check what was reported. The root is a
 * subfolder of base, which leaves room for files that exist but lie outside it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends as given, which the byte for byte test needs. The stream closes on
// return, so the file can be read at once.
void WriteAll(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Resources::Clear();
        base = fs::temp_directory_path() / "bg-resources-test";
        // Removes what an interrupted run may have left, which could otherwise satisfy a lookup
        // that should miss.
        fs::remove_all(base);
        root = base / "assets";
        fs::create_directories(root);
        Resources::SetAssetRoot(root.string());
        // Failed sprite and clip lookups are logged at Debug, so a higher level would keep them
        // from the sink.
        Log::SetLevel(LogLevel::Debug);
        Log::SetSink([this](LogLevel l, const std::string& m) { lines.push_back({l, m}); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and has to go before the fixture does.
        Log::SetSink(nullptr);
        Log::SetLevel(LogLevel::Info);
        Resources::SetAssetRoot("");
        Resources::Clear();
        fs::remove_all(base);
        Engine::Reset();
    }
    // Counts the lines of exactly this level that contain part anywhere in the message.
    int Count(LogLevel level, const std::string& part) const {
        int n = 0;
        for (auto& [l, m] : lines)
            if (l == level && m.find(part) != std::string::npos) ++n;
        return n;
    }

    fs::path base, root;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST_F(ResourcesTest, TextIsReadByteForByteWithExtensionFallbacks) {
    // The explicit length carries the text past the embedded zero; a plain C string would end
    // after 12 bytes.
    const std::string binary("row1\r\nrow2\r\n\0\xff end", 17);
    WriteAll(root / "Data/Table.txt", binary);
    WriteAll(root / "Data/Table.json", "not this one");
    WriteAll(root / "Data/level/Level_3.json", "{\"a\": 1}");
    WriteAll(root / "UIPanelType", "bare");
    fs::create_directories(root / "Folder");

    // Names are given without extension. The lookup takes .txt first, then .json, then the bare
    // name.
    struct Case {
        const char* path;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {"Data/Table", binary},  // .txt wins over .json
        {"Data/level/Level_3", std::string("{\"a\": 1}")},
        {"UIPanelType", std::string("bare")},
        {"Data/Missing", std::nullopt},
        {"Folder", std::nullopt},  // a folder is not a text asset
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::LoadText(c.path), c.want) << c.path;
}

TEST_F(ResourcesTest, PathsLeavingTheAssetFolderAreRefused) {
    // The file really exists next to the root, so a path that got out would return "private" and
    // not merely miss.
    WriteAll(base / "secret.txt", "private");
    WriteAll(root / "Data/Inside.txt", "fine");
    const std::string paths[] = {
        "../secret",
        "Data/../../secret",
        "..\\secret",
        "Data/..",
        (root / "Data/Inside").string(),  // absolute, even inside the root
        "/etc/hostname",
        "",
    };
    for (const auto& p : paths) {
        lines.clear();
        EXPECT_EQ(Resources::LoadText(p), std::nullopt) << p;
        // Each refusal is logged once with the path in quotes. For the empty path this looks for
        // the two quotes alone.
        EXPECT_EQ(Count(LogLevel::Error, "\"" + p + "\""), 1) << p;
    }
    // Dots inside a name are ordinary characters.
    WriteAll(root / "Data/..hidden..txt", "dots");
    // .txt is added to the name as it stands, which gives "Data/..hidden..txt".
    EXPECT_EQ(Resources::LoadText("Data/..hidden."), "dots");
    EXPECT_EQ(Resources::LoadText("Data/Inside"), "fine");
}

TEST_F(ResourcesTest, AssetRootFollowsSetThenEnvironmentThenBuild) {
    EXPECT_EQ(Resources::AssetRoot(), root.string());
    ::unsetenv("BG_ASSETS");
    // An empty root drops the explicit setting, so the environment is asked next and, with that
    // unset too, the build's folder is used.
    Resources::SetAssetRoot("");
    EXPECT_EQ(Resources::AssetRoot(), BG_ASSET_DIR);
    ::setenv("BG_ASSETS", base.string().c_str(), 1);
    Resources::SetAssetRoot("");
    EXPECT_EQ(Resources::AssetRoot(), base.string());
    // The same lookup misses before the file is written and succeeds after it, so a miss must not
    // be remembered for text.
    EXPECT_EQ(Resources::LoadText("secret"), std::nullopt);
    WriteAll(base / "secret.txt", "from env");
    EXPECT_EQ(Resources::LoadText("secret"), "from env");
    ::unsetenv("BG_ASSETS");
}

// Records what it could see of its instance when it woke up.
struct Probe : Component {
    bool sawChild = false;
    int awakes = 0;
    void Awake() override {
        ++awakes;
        // Looks only below its own node, so the result tells whether that subtree was complete
        // when Awake ran.
        sawChild = node()->Find("Body/Eye") != nullptr;
    }
};

TEST_F(ResourcesTest, InstantiateBuildsTheWholeInstanceBeforeAwake) {
    int builds = 0;
    Resources::RegisterTemplate("Prefabs/Thing", [&builds](Node* parent) {
        ++builds;
        Node* n = Node::Create("Thing", parent);
        n->AddComponent<Probe>();  // added before its children exist
        Node* body = Node::Create("Body", n);
        Node::Create("Eye", body)->AddComponent<Probe>();
        return n;
    });
    EXPECT_TRUE(Resources::HasTemplate("Prefabs/Thing"));
    EXPECT_FALSE(Resources::HasTemplate("Prefabs/thing"));

    Node* a = Resources::Instantiate("Prefabs/Thing");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->parent(), SceneManager::GetActiveScene()->root());
    EXPECT_EQ(a->scene(), SceneManager::GetActiveScene());
    auto* probe = a->GetComponent<Probe>();
    // One means the node was not woken while being built and then again at the end.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_TRUE(probe->sawChild);

    Node* holder = Node::Create("Holder");
    Node* b = Resources::Instantiate("Prefabs/Thing", holder);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parent(), holder);
    EXPECT_NE(b, a);
    // The builder runs anew for each instance; nothing is cloned from the first.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(b->Find("Body/Eye")->GetComponent<Probe>()->awakes, 1);
}

TEST_F(ResourcesTest, NestedAndSelfReplacingBuildersAreSafe) {
    Resources::RegisterTemplate("Inner", [](Node* parent) {
        Node* n = Node::Create("Inner", parent);
        Node::Create("Eye", n);
        return n;
    });
    // A string of this length usually keeps its characters on the heap, so reading it after its
    // owner was freed would be likely to show.
    const std::string label = "an outer template with a long enough name";
    Resources::RegisterTemplate("Outer", [label](Node* parent) {
        Node* n = Node::Create("Outer", parent);
        n->AddComponent<Probe>();
        // Finishing the inner instance must not wake the outer nodes. If it did, the probe would
        // look while the child is still named "Inner" and would not find "Body/Eye".
        Resources::Instantiate("Inner", n)->name = "Body";  // "Body/Eye" exists only after this
        // Replacing the running builder must not free it (and `label`) under its feet.
        Resources::RegisterTemplate("Outer", [](Node* p) { return Node::Create("Replaced", p); });
        // Reads the captured label after the builder was replaced, so the running one has to be
        // kept alive until it returns.
        n->tag = label;
        return n;
    });
    Node* n = Resources::Instantiate("Outer");
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->GetComponent<Probe>()->sawChild);
    EXPECT_EQ(n->tag, label);
    EXPECT_EQ(Resources::Instantiate("Outer")->name, "Replaced");
}

TEST_F(ResourcesTest, UnknownTemplateLogsItsPathAndGivesNull) {
    EXPECT_EQ(Resources::Instantiate("Windows/Nope"), nullptr);
    EXPECT_EQ(Count(LogLevel::Error, "Windows/Nope"), 1);
    // A failed call leaves no node behind in the scene.
    EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 0);
}

TEST_F(ResourcesTest, SpritesAndClipsByPathAndClear) {
    auto sprite = std::make_shared<Sprite>();
    auto clip = std::make_shared<AudioClip>();
    Resources::RegisterSprite("Img/ball", sprite);
    Resources::RegisterClip("Audio/pop", clip);
    Resources::RegisterTemplate("T", [](Node* p) { return Node::Create("T", p); });
    EXPECT_EQ(Resources::LoadSprite("Img/ball"), sprite);
    EXPECT_EQ(Resources::LoadClip("Audio/pop"), clip);
    EXPECT_EQ(Resources::LoadClip("Img/ball"), nullptr);  // kinds do not mix

    // Repeated misses of one path are logged a single time, so a lookup made every frame does not
    // flood the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Resources::LoadSprite("Img/none"), nullptr);
        EXPECT_EQ(Resources::LoadClip("Audio/none"), nullptr);
    }
    EXPECT_EQ(Count(LogLevel::Debug, "Img/none"), 1);
    EXPECT_EQ(Count(LogLevel::Debug, "Audio/none"), 1);

    Resources::Clear();
    EXPECT_EQ(Resources::LoadSprite("Img/ball"), nullptr);
    EXPECT_EQ(Resources::LoadClip("Audio/pop"), nullptr);
    EXPECT_FALSE(Resources::HasTemplate("T"));
}

// A short sound is held decoded; a long one (music) streams from its file, its length
// known; MIDI always streams. What cannot be read stays silent and says so.
TEST_F(ResourcesTest, ClipsFromTheSoundFolderAreHeldOrStreamedByLength) {
    const fs::path sounds = base / "sounds";
    fs::create_directories(sounds / "Audio");
    auto save = [&](const std::string& name, float seconds) {
        AudioClip c;
        c.channels = 2;
        // Two samples per frame: half a second at 44100 frames is 22050 frames or 44100 samples,
        // the count expected below.
        c.samples.assign(static_cast<std::size_t>(seconds * c.sampleRate) * 2, 100);
        ASSERT_TRUE(SaveWav(c, (sounds / "Audio" / (name + ".wav")).string()));
    };
    save("pop", 0.5f);
    save("tune", 12);
    // Only the first bytes of a MIDI file. The clip is still made, so loading it cannot depend on
    // the rest.
    WriteAll(sounds / "Audio" / "song.mid", "MThd");
    WriteAll(sounds / "Audio" / "broken.wav", "RIFF");
    Resources::SetSoundRoot(sounds.string());

    auto pop = Resources::LoadClip("Audio/pop"), tune = Resources::LoadClip("Audio/tune"), song = Resources::LoadClip("Audio/song");
    ASSERT_TRUE(pop && tune && song);
    EXPECT_TRUE(pop->samples.empty()) << "a short sound is read when it is first played";
    EXPECT_FLOAT_EQ(pop->length(), 0.5f);
    pop->LoadSamples();
    EXPECT_EQ(pop->samples.size(), 44100u);
    // The length is the same whether it is known from the file alone or from the loaded samples.
    EXPECT_FLOAT_EQ(pop->length(), 0.5f);
    EXPECT_TRUE(pop->streamFile.empty());
    EXPECT_TRUE(tune->samples.empty());
    // A streamed clip keeps its samples empty and names the file to play from instead.
    EXPECT_EQ(tune->streamFile, (sounds / "Audio" / "tune.wav").string());
    EXPECT_FLOAT_EQ(tune->length(), 12);
    EXPECT_EQ(song->streamFile, (sounds / "Audio" / "song.mid").string());
    EXPECT_EQ(Resources::LoadClip("Audio/broken"), nullptr);
    EXPECT_EQ(Count(LogLevel::Warning, "broken.wav is not a WAVE file"), 1);
    // TearDown does not reset the sound root, so the test has to do it.
    Resources::SetSoundRoot("");
}

}  // namespace
