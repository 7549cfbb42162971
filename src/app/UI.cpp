/*
 * Shows panels as a stack, built from templates whose paths come from a JSON file. OpenPanel
 * pauses the top panel, gets the new one from GetPanel and pushes it; ClosePanel pops it, then
 * resumes the one below or, with the stack empty, opens the next type waiting in listType. The
 * stack holds references that go null when a panel is destroyed, so both drop dead entries first.
 * An exception in either ends in Recover, which closes the top panel and hides the mask.
 */
#include "app/UI.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/BaseUIAnimation.h"
#include "app/BasePanel.h"
#include "data/ContentError.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

UI* g_instance = nullptr;
std::optional<std::string> g_failedUnder;  // the asset folder whose panel path file could not be read

}  // namespace

std::map<UIPanelType, std::string> UI::ParsePanelPaths(const std::string& text) {
    // With exceptions turned off, bad JSON comes back as a discarded value and is reported as
    // ContentError like the other format errors.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw ContentError(kPanelPathFile, "not a JSON object");
    const auto list = doc.find("infoList");
    if (list == doc.end() || !list->is_array()) throw ContentError(kPanelPathFile, "no array \"infoList\"");
    std::map<UIPanelType, std::string> paths;
    for (const auto& info : *list) {
        const auto name = info.find("panelTypeString");
        const auto path = info.find("path");
        // On a value that is not an object, find gives end(), so the lookups above may come first;
        // the order of these tests keeps an end iterator from being dereferenced.
        if (!info.is_object() || name == info.end() || !name->is_string() || path == info.end() || !path->is_string())
            throw ContentError(kPanelPathFile, "an entry lacks the text \"panelTypeString\" or \"path\"");
        const auto type = ParseUIPanelType(name->get<std::string>());
        if (!type) throw ContentError(kPanelPathFile, "\"" + name->get<std::string>() + "\" is not a panel type");
        // When a type is listed twice, the later path wins.
        paths[*type] = path->get<std::string>();
    }
    return paths;
}

UI::UI() {
    const auto text = eng::Resources::LoadText(kPanelPathFile);
    if (!text) throw ContentError(kPanelPathFile, "missing");
    panelPathDict = ParsePanelPaths(*text);
    // Set last, after everything that can throw, so TryInstance never sees a half-built UI. If the
    // constructor throws, the static in Instance stays unbuilt and the next call tries again.
    g_instance = this;
}

UI& UI::Instance() {
    static UI instance;
    return instance;
}

UI* UI::TryInstance() {
    if (g_instance) return g_instance;
    // Reading the same folder again would fail again (and throw, every frame for a per-frame caller).
    if (g_failedUnder == eng::Resources::AssetRoot()) return nullptr;
    try {
        return &Instance();
    } catch (const ContentError&) {
        // Remembering the folder rather than a plain flag lets a later call try again once the
        // asset root has changed.
        g_failedUnder = eng::Resources::AssetRoot();
        return nullptr;
    }
}

eng::Node* UI::CanvasTransform() {
    // The canvas is looked up again when the cached one is gone, for example with its scene.
    if (!canvasTransform) canvasTransform = eng::Ref<eng::Node>(eng::Node::FindGlobal("Canvas"));
    return canvasTransform.get();
}

eng::Node* UI::MaskTransform() {
    if (!maskTransform)
        if (eng::Node* canvas = CanvasTransform()) maskTransform = eng::Ref<eng::Node>(canvas->Find("Mask"));
    return maskTransform.get();
}

// Looks at the node as well as the reference, so a panel already marked destroyed is not handed
// out again.
BasePanel* UI::GetLivePanel(UIPanelType type) const {
    auto it = panelDict.find(type);
    if (it == panelDict.end()) return nullptr;
    BasePanel* panel = it->second.get();
    return panel && !panel->node()->IsDestroyed() ? panel : nullptr;
}

// Panels stay in panelDict after they close, so opening a type again reuses its live instance; a
// dead entry is dropped and built anew. Throws when the type has no path or the template's root
// carries no BasePanel, and OpenPanel turns that into Recover.
BasePanel* UI::GetPanel(UIPanelType panelType) {
    if (BasePanel* live = GetLivePanel(panelType)) return live;
    panelDict.erase(panelType);
    auto path = panelPathDict.find(panelType);
    if (path == panelPathDict.end())
        throw std::runtime_error("no template path for panel " + std::string(UIPanelTypeName(panelType)));
    eng::Node* root = eng::Resources::Instantiate(path->second, CanvasTransform());
    BasePanel* panel = root ? root->GetComponent<BasePanel>() : nullptr;
    if (!panel) throw std::runtime_error("no panel at \"" + path->second + "\"");
    panelDict[panelType] = eng::Ref<BasePanel>(panel);
    return panel;
}

bool UI::HasTemplate(UIPanelType panelType) const {
    const auto path = panelPathDict.find(panelType);
    return path != panelPathDict.end() && eng::Resources::HasTemplate(path->second);
}

void UI::OpenPanel(UIPanelType panelType, const std::vector<UIPanelType>& list) {
    // A panel that was never built changes nothing: the one on top stays, and so does the mask.
    if (!HasTemplate(panelType)) {
        static std::set<UIPanelType> noted;
        // The insert succeeds only the first time, so each type is warned about once per run.
        if (noted.insert(panelType).second) eng::Log::Warn("no panel template for ", UIPanelTypeName(panelType), ": nothing opens");
        return;
    }
    try {
        const UIHooks& hooks = BaseUIAnimation::hooks;
        if (hooks.FoldCornerMenus) hooks.FoldCornerMenus();
        if (eng::Node* mask = MaskTransform())
            mask->SetActive(panelType != UIPanelType::GuideMinPanel && panelType != UIPanelType::GuideMaxPanel);
        ForgetDestroyed();
        if (!panelStack.empty()) {
            BasePanel* top = panelStack.back().get();
            // Asking for the type already on top ends here, so its list is not queued either.
            if (top && top->GetUIPanelType() == panelType) return;
            if (top) top->OnPauseBase();
        }
        BasePanel* panel = GetPanel(panelType);
        // The panel enters before it is pushed, so a throw in OnEnterBase leaves it off the stack.
        panel->OnEnterBase(panelType);
        // The list waits until the stack is empty: opening A with B and C shows B when A closes,
        // then C when B closes.
        listType.insert(listType.end(), list.begin(), list.end());
        panelStack.push_back(eng::Ref<BasePanel>(panel));
        if (hooks.OpenAndClickBtn) hooks.OpenAndClickBtn(std::string(UIPanelTypeName(panelType)));
    } catch (...) {
        Recover();
    }
}

void UI::ClosePanel(bool isShowExit, bool clearAllUI) {
    try {
        ForgetDestroyed();
        if (panelStack.empty()) return;
        // Popped before OnExitBase runs, so a throwing exit cannot leave the panel on the stack.
        eng::Ref<BasePanel> top = panelStack.back();
        panelStack.pop_back();
        // The mask stays up when a panel lies below or one is queued, so it does not drop out
        // between two panels.
        const bool hideMask = panelStack.empty() && listType.empty();
        if (top) top->OnExitBase(isShowExit, hideMask);
        // For a caller that is leaving the scene: nothing below resumes and nothing queued opens.
        if (clearAllUI) return;
        if (!panelStack.empty()) {
            if (BasePanel* below = panelStack.back().get()) below->OnResumeBase();
        } else if (!listType.empty()) {
            // Taken off the queue before it opens, so a failing open cannot come round again.
            const UIPanelType next = listType.front();
            listType.erase(listType.begin());
            OpenPanel(next);
        }
    } catch (...) {
        Recover();
    }
}

// May be entered again if this close fails too. ClosePanel takes an entry off the stack or the
// queue before calling into a panel, so a repeated failure has less left to work on each time.
void UI::Recover() {
    ClosePanel(true, false);
    if (eng::Node* mask = MaskTransform()) mask->SetActive(false);
}

UIPanelType UI::GetTopPanelType() const {
    // Being const, this cannot prune the stack, so it steps over destroyed entries from the top
    // down.
    for (auto p = panelStack.rbegin(); p != panelStack.rend(); ++p)
        if (const BasePanel* live = p->get()) return live->GetUIPanelType();
    return UIPanelType::NONE;
}

int UI::GetPanelCount() const {
    return static_cast<int>(std::count_if(panelStack.begin(), panelStack.end(), [](const eng::Ref<BasePanel>& p) { return p.get() != nullptr; }));
}

void UI::ForgetDestroyed() {
    std::erase_if(panelStack, [](const eng::Ref<BasePanel>& p) { return p.get() == nullptr; });
}

// Drops the stack and the queue without telling the panels: no OnExitBase runs, and panelDict
// keeps its entries for reuse.
void UI::ClearUI() {
    panelStack.clear();
    listType.clear();
}

bool UI::HasPanelTemplate(UIPanelType type) {
    // Goes through TryInstance, so an unreadable path file means false here instead of an
    // exception.
    const UI* ui = TryInstance();
    return ui && ui->HasTemplate(type);
}

bool UI::OpenPanelIfBuilt(UIPanelType type) {
    if (!HasPanelTemplate(type)) return false;
    try {
        Instance().OpenPanel(type);
        // True means the request was handed to OpenPanel, not that the panel is showing: a failure
        // inside its try block is dealt with by Recover and does not reach this caller.
        return true;
    } catch (const ContentError& e) {
        eng::Log::Error(e.what());
        return false;
    }
}
