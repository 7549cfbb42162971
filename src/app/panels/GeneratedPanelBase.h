#pragma once
#include <string_view>

#include "app/BasePanel.h"
#include "app/BtnAnimationBase.h"
#include "engine/Node.h"
#include "engine/UIControls.h"

// What every generated <Name>PanelBase shares. A <Name>PanelBase owns a
// <Name>PanelDetail (one reference per named control of its template, named
// <NodeName>_<ControlKind>) and fills it in SetAllMemberValue; the hand-written
// <Name>Panel derives from it and overrides InitUI and the button handlers.
class GeneratedPanelBase : public BasePanel {
public:
    // Binds the controls, then InitUI; a panel keeps whatever was bound when either throws.
    void Start() final;

protected:
    virtual void SetAllMemberValue() = 0;
    virtual void InitUI() {}
    // The top panel leaves with its slide-out.
    virtual void OnCloseButton();

    // The control T on the node at `path` below the panel root ("bg/Count"); null when missing.
    template <class T>
    eng::Ref<T> Control(std::string_view path) const {
        eng::Node* n = node()->Find(path);
        return eng::Ref<T>(n ? n->GetComponent<T>() : nullptr);
    }

    // The button at `path`, given the press animation of kind NONE with `handler` as its click.
    template <class P>
    eng::Ref<eng::Button> BindButton(std::string_view path, void (P::*handler)()) {
        eng::Ref<eng::Button> button = Control<eng::Button>(path);
        if (!button) return button;
        eng::Ref<P> self(static_cast<P*>(this));
        BtnAnimationBase::Add(button->node(), NewBtnType::NONE, [self, handler] {
            if (self) (self.get()->*handler)();
        });
        return button;
    }
};
