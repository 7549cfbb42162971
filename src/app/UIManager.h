#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/BaseUI.h"
#include "app/EnumUIType.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

// A pending window request.
struct UIInfoData {
    EnumUIType UIType = EnumUIType::None;
    std::string Path;
    UIParams Params;
};

// The window manager: opens windows through its gate, keeps the open ones by
// type, and closes them by type.
class UIManager : public eng::Singleton<UIManager> {
    friend class eng::Singleton<UIManager>;

public:
    // The gated open of one window; what the game means when "a window opens".
    void OpenUI(EnumUIType uiType, const UIParams& uiObjParams = {});
    // Opens several windows at once, past the gate; the second is remembered and
    // reopens when a later window closes.
    void OpenUI(const std::vector<EnumUIType>& uiTypes);
    void OpenUICloseOthers(EnumUIType uiType, const UIParams& uiObjParams = {});
    void OpenUICloseOthers(const std::vector<EnumUIType>& uiTypes);

    // Closes one window by type (bDouble keeps bUiIsOpen set), then reopens the
    // most recently remembered window.
    void CloseUI(EnumUIType uiType, bool bDouble = false);
    void CloseUI(const std::vector<EnumUIType>& uiTypes);
    // Closes every window but the loading screen, and forgets them all.
    void CloseUIAll();

    // The root of an open window; std::runtime_error for a type that is not open.
    eng::Node* GetUIObject(EnumUIType uiType) const;
    // Templates are ready at once: true when every type has one.
    bool PreloadUI(EnumUIType uiType) const;
    bool PreloadUI(const std::vector<EnumUIType>& uiTypes) const;

    std::map<EnumUIType, eng::Ref<eng::Node>> dicOpenUIs;
    std::vector<UIInfoData> stackOpenUIs;  // the back is the top
    // Windows to reopen: a slot holding TestOne (0) or None (-1) is free; only
    // slots 0 to 4 are used. Kept for the whole process.
    static inline std::array<EnumUIType, 10> oldUI{};
    // The window to open once the closing one has gone, when its close asks for it.
    EnumUIType OtherOpenUI = EnumUIType::None;

private:
    UIManager() = default;
    void OpenUI(bool isCloseOthers, const std::vector<EnumUIType>& uiTypes, const UIParams& uiParams);
    void CloseNode(EnumUIType uiType);
    eng::Routine AsyncLoadUI();
};
