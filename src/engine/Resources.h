#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Render.h"

namespace eng {

class Node;
struct AudioClip;

// Content by resource path, without extension, as the game names it
// ("Data/Bubble", "Prefabs/UI/PlayUI", "Img/pointer/pointer1", "Audio/pop").
class Resources {
public:
    using TemplateBuilder = std::function<Node*(Node* parent)>;

    // Folder that holds the text assets: the one set here, else $BG_ASSETS, else the
    // build's assets folder. An empty dir goes back to the default.
    static void SetAssetRoot(const std::string& dir);
    static const std::string& AssetRoot();
    // The exact bytes of "<root>/<path>.txt", else "<root>/<path>.json", else "<root>/<path>";
    // nothing when missing, or (with an error line) when the path is absolute or has "..".
    static std::optional<std::string> LoadText(const std::string& path);

    // Node templates: a builder registered under a path makes one instance under `parent`.
    static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    static bool HasTemplate(const std::string& path);
    // Builds the template (Awake runs once the whole instance exists); null and an error line when unknown.
    static Node* Instantiate(const std::string& path, Node* parent = nullptr);

    static void RegisterSprite(const std::string& path, SpritePtr sprite);
    static SpritePtr LoadSprite(const std::string& path);  // null (and a debug line, once) when unknown

    // Folder of the generated sounds: the one set here, else $BG_SOUNDS, else the build's.
    static void SetSoundRoot(const std::string& dir);
    static const std::string& SoundRoot();
    static void RegisterClip(const std::string& path, std::shared_ptr<AudioClip> clip);
    // A registered clip, else "<sound root>/<path>.wav" (kept once read), else a
    // "<path>.mid" the backend streams; null (and a debug line, once) when there is none.
    static std::shared_ptr<AudioClip> LoadClip(const std::string& path);

    // Forgets templates, sprites and clips (tests).
    static void Clear();
};

}  // namespace eng
