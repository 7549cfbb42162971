#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/UIPanelType.h"
#include "engine/Object.h"

namespace eng {
class Node;
}
class BasePanel;

// The panel stack: panels open on top of each other, only the top one active,
// each one below paused; types queued to open once the stack runs empty.
// What the game means when "a panel opens".
class UI {
public:
    static constexpr const char* kPanelPathFile = "UIPanelType";
    // Created on first use, reading the panel path file "UIPanelType";
    // ContentError when the file is missing or names a type that does not exist.
    static UI& Instance();
    // The same, or null where the panel path file cannot be read; throws nothing,
    // and tries the file only once for each asset folder.
    static UI* TryInstance();

    // Pushes a panel (nothing when it is already on top); `list` is queued.
    void OpenPanel(UIPanelType panelType, const std::vector<UIPanelType>& list = {});
    // Whether panel `type` has a template in this build (false before start-up).
    static bool HasPanelTemplate(UIPanelType type);
    // Opens panel `type` when its template exists and says whether it did; a panel
    // this build lacks is no error.
    static bool OpenPanelIfBuilt(UIPanelType type);
    // Pops the top panel (isShowExit: with its slide-out). clearAllUI: the panel
    // below is not resumed and the queue is not drained.
    void ClosePanel(bool isShowExit = true, bool clearAllUI = false);

    UIPanelType GetTopPanelType() const;
    // The panel path file names the type and its template is registered: OpenPanel would open it.
    bool HasTemplate(UIPanelType panelType) const;
    // Panels destroyed with their scene (a scene loaded without going through the loading
    // scene) are not counted: a forgotten entry would hold back every shot of the next level.
    int GetPanelCount() const;
    // Forgets the stack and the queue without touching a node (the canvas is going).
    void ClearUI();
    const std::vector<UIPanelType>& GetListUIType() const { return listType; }
    // The live panel of a type, or null.
    BasePanel* GetLivePanel(UIPanelType type) const;

    // The scene's "Canvas" and its child "Mask" (the panels' dim mask); null when absent.
    eng::Node* CanvasTransform();
    eng::Node* MaskTransform();

    // Panel type -> template path, from the panel path file.
    const std::map<UIPanelType, std::string>& PanelPaths() const { return panelPathDict; }
    // Reads a panel path file: {"infoList": [{"panelTypeString": <member name>, "path": <template>}, ...]};
    // ContentError when it is not such a document or names a type that does not exist.
    static std::map<UIPanelType, std::string> ParsePanelPaths(const std::string& text);

private:
    UI();
    BasePanel* GetPanel(UIPanelType panelType);
    // A failed open or close: the top panel goes, and the dim mask with it, so
    // nothing invisible is left blocking the screen.
    void Recover();
    void ForgetDestroyed();

    std::vector<UIPanelType> listType;
    eng::Ref<eng::Node> canvasTransform;
    eng::Ref<eng::Node> maskTransform;
    std::map<UIPanelType, std::string> panelPathDict;
    std::map<UIPanelType, eng::Ref<BasePanel>> panelDict;
    std::vector<eng::Ref<BasePanel>> panelStack;  // the back is the top
};
