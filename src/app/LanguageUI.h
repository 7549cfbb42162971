#pragma once
#include "app/BaseUI.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

// The language window: a list of ten languages. A touch anywhere but on the
// window's own parts closes it, as does its close button.
class LanguageUI : public BaseUI {
public:
    static inline eng::Ref<LanguageUI> action;

    eng::Ref<eng::RichText> Title;
    eng::Ref<eng::Node> List;  // the language buttons go here, in two columns
    eng::Vec2 listCell{0, 0};  // the room one button takes in the list
    eng::Ref<eng::Node> CloseBtn;

    EnumUIType GetUIType() const override { return EnumUIType::LanguageUI; }
    void OnStart() override;
    void Update() override;

    void ClickClose();

private:
    bool closing_ = false;
};
