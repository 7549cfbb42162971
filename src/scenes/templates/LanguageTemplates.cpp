/*
 * Builds the screens for choosing a language: a window with an empty list, the template for a
 * choice in such a list, a panel with seven fixed choices, and a row that shows a flag and a
 * caption. The window's choices and the panel's both come from Choice, which returns the parts
 * through its reference arguments so that the caller can wire them into its own component. The
 * registration at the end ties the builders to the paths and template names they are opened by.
 */
#include "scenes/templates/LanguageTemplates.h"

#include "app/LanguageSelectUI.h"
#include "app/LanguageUI.h"
#include "app/LanguagepanScript.h"
#include "app/UI.h"
#include "app/UIPathDefines.h"
#include "app/languageLoad.h"
#include "app/yuyanPanel.h"
#include "engine/Resources.h"
#include "scenes/templates/UiKit.h"

using eng::Node;
using namespace uikit;

namespace {

constexpr int kWindowOrder = 45;
constexpr int kPanelOrder = 50;
constexpr eng::Vec2 kWindowSize{640, 800};
constexpr eng::Vec2 kPanelSize{640, 680};
constexpr eng::Vec2 kChoiceSize{280, 104};

// A choice of a language list: a light plate with the flag, the name, and (hidden)
// the in-use highlight and tick.
Node* Choice(const std::string& name, Node* parent, eng::Vec2 at, Node*& useBg, Node*& tick, eng::Image*& flag, eng::Text*& label) {
    Node* b = Box(name, parent, at, kChoiceSize);
    // The highlight is 12 units larger than the plate, so it shows 6 units beyond it on every
    // side. It is created before the flag, the name and the tick, which keeps it beneath them.
    useBg = Box("UseBg", b, {0, 0}, {kChoiceSize.x + 12, kChoiceSize.y + 12});
    Picture(useBg, "Art/ui/button_yellow", eng::Image::Type::Sliced);
    Picture(b, "Art/ui/inset", eng::Image::Type::Sliced)->raycastTarget = true;
    b->AddComponent<eng::Button>();
    // The English flag is a starting picture; the image is handed out so that the choice's
    // component can replace it.
    flag = Picture(Box("Flag", b, {-94, 0}, {76, 76}), "Art/flags/English");
    label = PanelText(Box("Name", b, {36, 0}, {176, 60}), 30);
    label->alignment = eng::Text::Align::MiddleLeft;
    tick = Box("Tick", b, {112, 30}, {48, 48});
    Picture(tick, "Art/ui/tick");
    useBg->SetActive(false);
    tick->SetActive(false);
    return b;
}

Node* BuildLanguageSelect(Node* parent) {
    Node *useBg, *tick;
    eng::Image* flag;
    eng::Text* label;
    // The name carries "LanguageUI", so a touch on a choice is a touch inside the window.
    Node* b = Choice("LanguageUIChoice", parent, {0, 0}, useBg, tick, flag, label);
    auto* select = b->AddComponent<LanguageSelectUI>();
    select->LImgSelect = flag;
    select->LImgSelectUse = tick;
    select->UseBg = useBg;
    select->LanguageName = label;
    return b;
}

Node* BuildLanguageUI(Node* parent) {
    Node* panel = nullptr;
    Node* root = WindowRoot("LanguageUI", parent, kWindowOrder, kWindowSize, panel);
    // The panel's own picture lets touches through to a catcher whose name marks it as the window's.
    panel->GetComponent<eng::Image>()->raycastTarget = false;
    Node* catcher = Box("LanguageUIBg", panel, {0, 0}, kWindowSize);
    catcher->AddComponent<eng::Image>()->color = eng::Color::Clear();
    // Being first among the panel's children puts the clear catcher behind the title, the list and
    // the close button, so they get their touches before it does.
    catcher->SetAsFirstSibling();
    auto* w = root->AddComponent<LanguageUI>();
    w->Title = StyledCaption(Box("LanguageUITitle", panel, {0, kWindowSize.y / 2 - 12}, {520, 80}), 52, true);
    // The area is 580 by 600: two columns of 280 with one gap of 20, and five rows of 120, room
    // for ten choices. The cell below includes the gap, so it is 300 by 120.
    Node* list = Box("LanguageUIList", panel, {0, -12}, {2 * kChoiceSize.x + 20, 5 * (kChoiceSize.y + 16)});
    w->List = list;
    w->listCell = {kChoiceSize.x + 20, kChoiceSize.y + 16};
    w->CloseBtn = CloseCorner(panel, {kWindowSize.x / 2 - 38, kWindowSize.y / 2 - 48}, "LanguageUIClose");
    return root;
}

Node* BuildYuyanPanel(Node* parent) {
    Node* root = PanelRoot("yuyanPanel", parent, kPanelOrder);
    Node* bg = Box("bg", root, {0, 0}, kPanelSize);
    Picture(bg, "Art/ui/panel", eng::Image::Type::Sliced)->raycastTarget = true;
    Picture(Box("Ribbon", bg, {0, kPanelSize.y / 2 - 20}, {kPanelSize.x - 40, 130}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    auto* panel = root->AddComponent<yuyanPanel>();
    panel->Title = StyledCaption(Box("Title", bg, {0, kPanelSize.y / 2 - 12}, {520, 80}), 52, true);
    for (int type = 1; type <= 7; ++type) {
        // LangType counts from 1 while the layout counts from 0.
        const int i = type - 1;
        Node *useBg, *tick;
        eng::Image* flag;
        eng::Text* label;
        // Two columns, the last one alone in the middle.
        const float x = i == 6 ? 0 : (i % 2 == 0 ? -0.5f : 0.5f) * (kChoiceSize.x + 20);
        // The rows are 104 + 24 = 128 apart. Type 4 has i = 3 and lands at (150, 62); type 7 has i
        // = 6 and lands at (0, -194), its lower edge at -246, well inside the panel's -340.
        const eng::Vec2 at{x, 190 - static_cast<float>(i / 2) * (kChoiceSize.y + 24)};
        // Just the flag and the name are passed on to languageLoad; the highlight and the tick
        // keep the hidden state Choice gave them.
        Node* b = Choice("Lang" + std::to_string(type), bg, at, useBg, tick, flag, label);
        auto* load = b->AddComponent<languageLoad>();
        load->LangType = type;
        load->Flag = flag;
        load->Name = label;
    }
    panel->CloseBtn = CloseCorner(bg, {kPanelSize.x / 2 - 38, kPanelSize.y / 2 - 48});
    return root;
}

Node* BuildLanguageEntry(Node* parent) {
    Node* row = Box("LanguagepanScript", parent, {0, 0}, {440, 96});
    Picture(row, "Art/ui/inset", eng::Image::Type::Sliced)->raycastTarget = true;
    row->AddComponent<eng::Button>();
    auto* entry = row->AddComponent<LanguagepanScript>();
    entry->Caption = PanelText(Box("Caption", row, {-50, 0}, {300, 60}), 34);
    entry->Caption->alignment = eng::Text::Align::MiddleLeft;
    for (int i = 0; i < LanguagepanScript::kFlagCount; ++i) {
        Node* flag = Box(std::string("Flag") + std::to_string(i), row, {170, 0}, {72, 72});
        Picture(flag, std::string("Art/flags/") + LanguagepanScript::LanguageOf(i));
        // The flags are stacked at one place and start hidden, so a single one should be switched
        // on at a time. The index in Flags is the number LanguageOf takes, which ties a picture to
        // its language.
        flag->SetActive(false);
        entry->Flags[static_cast<std::size_t>(i)] = flag;
    }
    return row;
}

}  // namespace

void RegisterLanguageTemplates() {
    using R = eng::Resources;
    R::RegisterTemplate(LanguageSelectUI::kTemplate, BuildLanguageSelect);
    R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::LanguageUI), BuildLanguageUI);
    // This one is a panel and takes its path from UI's own table, while LanguageUI is a window
    // with a path from UIPathDefines.
    R::RegisterTemplate(UI::Instance().PanelPaths().at(UIPanelType::yuyanPanel), BuildYuyanPanel);
    R::RegisterTemplate(LanguagepanScript::kTemplate, BuildLanguageEntry);
}
