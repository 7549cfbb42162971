/*
 * Finds game assets by path: templates, sprites and clips in one process-wide registry, texts and
 * sounds on disk beneath two root folders. Registering under a path replaces what was there, and
 * lookups hand out shared pointers or null. Clips found on disk join the registered ones, so later
 * requests do not reach the file system, whereas texts are read anew on each call. Roots fall back
 * to an environment variable or a built-in folder when none has been set.
 */
#include "Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unordered_map>
#include <utility>

#include "Audio.h"
#include "Engine.h"
#include "Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

struct Registry {
    std::string root;  // empty until first asked: the default is read lazily
    std::string soundRoot;
    // Looked up by path many times a frame while effects play, never walked in order.
    std::unordered_map<std::string, Resources::TemplateBuilder> templates;
    std::unordered_map<std::string, SpritePtr> sprites;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    std::set<std::string> reportedMissing;  // "sprite:path" / "clip:path", logged once each
};

// Built on the first call, so code that runs during static initialisation can already register
// things.
Registry& R() {
    static Registry r;
    return r;
}

std::string DefaultRoot() {
    // A variable that is set but empty counts as unset, and the folder fixed at build time is
    // used.
    if (const char* env = std::getenv("BG_ASSETS"); env && *env) return env;
    return BG_ASSET_DIR;
}

std::string DefaultSoundRoot() {
    if (const char* env = std::getenv("BG_SOUNDS"); env && *env) return env;
    return BG_SOUND_DIR;
}

// A resource path names something inside the asset root: relative, no "..", no NUL.
bool StaysInsideRoot(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    if (path.front() == '/' || path.front() == '\\') return false;
    if (path.size() > 1 && path[1] == ':') return false;  // a drive letter
    std::size_t start = 0;
    // Compares whole segments, split at either kind of slash: "a/../b" is refused, "a/..b" is
    // accepted. Running up to and including the size covers an empty last segment, as in "a/".
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ReadBytes(const fs::path& file) {
    // With an error code the check reports failure by returning false instead of throwing. An
    // empty file still yields an empty string, which differs from nullopt.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sounds longer than this stream from their files rather than sit in memory.
constexpr float kStreamLonger = 10;

// A clip from the sound folder: "<path>.wav" (decoded, or streamed when long), else
// "<path>.mid" left for the backend to stream.
std::shared_ptr<AudioClip> ClipFromFile(const std::string& path) {
    if (!StaysInsideRoot(path)) return nullptr;
    const fs::path base = fs::path(Resources::SoundRoot()) / path;
    std::error_code ec;
    fs::path wav = base;
    // Appended, not substituted, so a dot in the name survives: "step.2" becomes "step.2.wav".
    wav += ".wav";
    if (fs::is_regular_file(wav, ec)) {
        std::string error;
        auto clip = LoadWav(wav.string(), error, false);
        // At 10 seconds or less the path moves from streamFile to sampleFile and streamFile is
        // left empty; longer clips keep streamFile.
        if (clip && clip->streamSeconds <= kStreamLonger) clip->sampleFile = std::exchange(clip->streamFile, {});
        // A .wav that exists but does not load ends the search; the .mid is not tried in its
        // place.
        if (!clip) {
            Log::Warn("the sound ", wav.string(), " ", error, "; it stays silent");
            return nullptr;
        }
        clip->name = path;
        return clip;
    }
    fs::path mid = base;
    mid += ".mid";
    if (!fs::is_regular_file(mid, ec)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    // Just the path is stored; the file's content is not read here.
    clip->streamFile = mid.string();
    return clip;
}

template <class T>
std::shared_ptr<T> Lookup(const std::unordered_map<std::string, std::shared_ptr<T>>& table, const char* kind, const std::string& path) {
    auto it = table.find(path);
    if (it != table.end()) return it->second;
    // insert() reports whether the entry is new, so a miss is logged the first time and stays
    // quiet until Clear(). The kind is part of the entry, so a sprite and a clip with the same
    // path are reported separately.
    if (R().reportedMissing.insert(std::string(kind) + ":" + path).second) Log::Debug("no ", kind, " at \"", path, "\"");
    return nullptr;
}

}  // namespace

// An empty string returns to the default root.
void Resources::SetAssetRoot(const std::string& dir) { R().root = dir.empty() ? DefaultRoot() : dir; }

const std::string& Resources::AssetRoot() {
    if (R().root.empty()) R().root = DefaultRoot();
    return R().root;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (!StaysInsideRoot(path)) {
        Log::Error("text asset path \"", path, "\" must be relative to the asset folder, without \"..\"");
        return std::nullopt;
    }
    fs::path base = fs::path(AssetRoot()) / path;
    // The first readable file wins, and the bare path comes last: "a.json" is tried as
    // "a.json.txt", "a.json.json" and then "a.json".
    for (const char* ext : {".txt", ".json", ""}) {
        fs::path file = base;
        file += ext;
        if (auto bytes = ReadBytes(file)) return bytes;
    }
    Log::Debug("no text asset at \"", path, "\" under ", AssetRoot());
    return std::nullopt;
}

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) { R().templates[path] = std::move(builder); }

bool Resources::HasTemplate(const std::string& path) { return R().templates.count(path) > 0; }

// Returns null for an unknown path. Without a parent the new node goes under the active scene's
// root, so a scene must be active then.
Node* Resources::Instantiate(const std::string& path, Node* parent) {
    auto it = R().templates.find(path);
    if (it == R().templates.end()) {
        Log::Error("no template is registered at \"", path, "\"");
        return nullptr;
    }
    // A copy: the builder may register templates itself, even over this one.
    TemplateBuilder builder = it->second;
    if (!parent) parent = SceneManager::GetActiveScene()->root();
    // Lives until the builder has returned, so the whole build runs inside the scope.
    Engine::BuildScope scope;
    return builder(parent);
}

void Resources::RegisterSprite(const std::string& path, SpritePtr sprite) { R().sprites[path] = std::move(sprite); }

SpritePtr Resources::LoadSprite(const std::string& path) { return Lookup(R().sprites, "sprite", path); }

void Resources::RegisterClip(const std::string& path, std::shared_ptr<AudioClip> clip) { R().clips[path] = std::move(clip); }

// Clips already in the table stay there, so a new root affects only paths not yet loaded.
void Resources::SetSoundRoot(const std::string& dir) { R().soundRoot = dir.empty() ? DefaultSoundRoot() : dir; }

const std::string& Resources::SoundRoot() {
    if (R().soundRoot.empty()) R().soundRoot = DefaultSoundRoot();
    return R().soundRoot;
}

std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& path) {
    if (auto it = R().clips.find(path); it != R().clips.end()) return it->second;
    // A found clip is kept for next time, a miss is not, so a file added later is still picked up.
    // The lookup below then serves to log the miss.
    if (auto clip = ClipFromFile(path)) return R().clips[path] = clip;
    return Lookup(R().clips, "audio clip", path);
}

// The two root folders are kept. Sprites and clips still held elsewhere live on through their
// shared pointers.
void Resources::Clear() {
    Registry& r = R();
    r.templates.clear();
    r.sprites.clear();
    r.clips.clear();
    r.reportedMissing.clear();
}

}  // namespace eng
