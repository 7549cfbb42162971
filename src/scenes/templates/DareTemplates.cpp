/*
 * Builds the node trees of the dare run's start, win and loss windows and registers their builders
 * under the paths UIPathDefines gives. A builder lays out its panel with the uikit helpers, then
 * stores references to the texts, buttons and slots in the window's component. The win and loss
 * windows share one layout, gathered in a DareUI::ResultView and copied into their component once
 * it is filled. Most captions are created empty, so the components have to supply them.
 */
#include "scenes/templates/DareTemplates.h"

#include <string>

#include "app/UIPathDefines.h"
#include "engine/Resources.h"
#include "level/hud/GameUI.h"
#include "meta/DareLoseUI.h"
#include "meta/DareUI.h"
#include "meta/DareWinUI.h"
#include "meta/PlayPanel.h"
#include "scenes/templates/SkillTemplates.h"
#include "scenes/templates/UiKit.h"

using eng::Node;
using namespace uikit;

namespace {

constexpr int kWindowOrder = 45;  // over the map and the level's HUD, under the shop
constexpr eng::Vec2 kPanelSize{600, 760};
// 380 - 12 = 368, so an 80 high title runs from 328 to 408 and straddles the panel's top edge at
// 380.
constexpr float kTitleY = kPanelSize.y / 2 - 12;

eng::Ref<eng::Text> TextRef(eng::Text* t) { return eng::Ref<eng::Text>(t); }
eng::Ref<Node> NodeRef(Node* n) { return eng::Ref<Node>(n); }

// A green button with its caption and, to its right, the coin and the price.
Node* PricedButton(const std::string& name, Node* panel, float y, eng::Ref<eng::Text>& caption, eng::Ref<Node>& priceNode,
                   eng::Ref<eng::Text>& price) {
    Node* b = TextButton(name, panel, {0, y}, {420, 110}, "Art/ui/button_green", "", 40);
    // TextButton must have made a child named "Label": the result is used without a null check.
    // Moving it 60 to the left makes room for the price group.
    Node* label = b->Find("Label");
    label->SetLocalPosition({-60, 0, 0});
    caption = TextRef(label->GetComponent<eng::Text>());
    // The coin and the number hang under one node, so switching priceNode off takes both away. The
    // number's box ends at 130 + 30 + 40 = 200, inside the button's half width of 210.
    Node* cost = Box("Price", b, {130, 2}, {140, 60});
    Picture(Box("Coin", cost, {-30, 0}, {50, 50}), "Art/ui/coin");
    price = TextRef(Title(Box("PriceText", cost, {30, 2}, {80, 50}), 36));
    priceNode = NodeRef(cost);
    return b;
}

// The runs left today: "Tries today" and "n/2" side by side.
void TriesRow(Node* panel, float y, eng::Ref<eng::Text>& label, eng::Ref<eng::Text>& value) {
    label = TextRef(PanelText(Box("TriesLabel", panel, {-50, y}, {300, 44}), 30));
    value = TextRef(Title(Box("TriesText", panel, {130, y}, {120, 50}), 38));
}

Node* BuildDareUI(Node* parent) {
    // Skipped when the slot template is already there, so opening the window again does not
    // register it a second time.
    if (!eng::Resources::HasTemplate(PlayPanel::kSlotTemplate)) RegisterSkillSelectTemplate();
    Node* panel = nullptr;
    // WindowRoot hands the panel back through its last argument, so this call has to come before
    // anything is placed on the panel.
    Node* root = WindowRoot("DareUI", parent, kWindowOrder, kPanelSize, panel);
    auto* w = root->AddComponent<DareUI>();
    w->Title = TextRef(Title(Box("Title", panel, {0, kTitleY}, {520, 80}), 46));
    Node* badge = Box("Badge", panel, {0, 220}, {150, 150});
    Picture(badge, "Art/ui/round_yellow");
    Picture(Box("Trophy", badge, {0, 0}, {100, 100}), "Art/ui/icon_trophy");
    w->Remark = TextRef(PanelText(Box("Remark", panel, {0, 100}, {520, 100}), 30));
    TriesRow(panel, 20, w->TriesLabel, w->TriesText);
    PanelText(Box("BoostersText", panel, {0, -60}, {520, 40}), 28, GameUI::Caption("PlayUIBoosters"));
    w->SelectSkillFather = NodeRef(Box("SelectSkillFather", panel, {0, -150}, {460, 140}));
    w->PlayBtn = NodeRef(PricedButton("PlayBtn", panel, -290, w->PlayText, w->PriceNode, w->PriceText));
    w->CloseBtn = NodeRef(CloseCorner(panel, {262, kPanelSize.y / 2 - 38}));
    return root;
}

// The parts the win and the loss windows share; the win window adds its score row.
Node* ResultWindow(const std::string& name, Node* parent, DareUI::ResultView& v, Node*& panel) {
    Node* root = WindowRoot(name, parent, kWindowOrder, kPanelSize, panel);
    v.Title = TextRef(Title(Box("Title", panel, {0, kTitleY}, {520, 80}), 46));
    v.Remark = TextRef(Title(Box("Remark", panel, {0, 240}, {540, 70}), 40));
    v.LevelsText = TextRef(PanelText(Box("LevelsText", panel, {0, 100}, {400, 44}), 32));
    v.RewardRow = NodeRef(Box("RewardRow", panel, {0, -20}, {540, 150}));
    TriesRow(panel, -160, v.TriesLabel, v.TriesText);
    v.ReplayBtn = NodeRef(PricedButton("ReplayBtn", panel, -280, v.ButtonText, v.PriceNode, v.PriceText));
    v.CloseBtn = NodeRef(CloseCorner(panel, {262, kPanelSize.y / 2 - 38}, "CloseButton"));
    return root;
}

Node* BuildDareWinUI(Node* parent) {
    Node* panel = nullptr;
    DareUI::ResultView view;
    Node* root = ResultWindow("DareWinUI", parent, view, panel);
    auto* w = root->AddComponent<DareWinUI>();
    // The copy is made after ResultWindow has filled the view; taken earlier it would hold empty
    // references.
    w->view = view;
    // The score row at 165 fits the gap ResultWindow leaves between the remark at 240 and the
    // levels line at 100.
    PanelText(Box("ScoreLabel", panel, {-70, 165}, {200, 44}), 32, GameUI::Caption("WinUILevelScoreText"));
    w->ScoreText = TextRef(Title(Box("ScoreText", panel, {80, 165}, {220, 56}), 44));
    return root;
}

Node* BuildDareLoseUI(Node* parent) {
    Node* panel = nullptr;
    DareUI::ResultView view;
    Node* root = ResultWindow("DareLoseUI", parent, view, panel);
    root->AddComponent<DareLoseUI>()->view = view;
    return root;
}

}  // namespace

void RegisterDareTemplates() {
    using R = eng::Resources;
    R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::DareUI), BuildDareUI);
    R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::DareWinUI), BuildDareWinUI);
    R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::DareLoseUI), BuildDareLoseUI);
}
