/*
 * Builds the store's purchase panels, the shop and its entries in code, and registers them under
 * the paths that the UI looks them up by. Most simple offers share one form, BuildOffer, which
 * differs only in its name and the panel component put on it. Several panels are also reachable as
 * windows, through a thin root whose StoreWindow carries both the window type and the panel type.
 * Registration ends with ConnectStore, which sets the hooks through which the level, payments,
 * rewards and the lose panel reach the store. Those hooks look up the HUD, board and screens when
 * called, so they do not depend on a particular level being loaded.
 */
#include "scenes/templates/StoreTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "app/LosePanel.h"
#include "app/PlaySkillSelect.h"
#include "app/UI.h"
#include "app/UIPathDefines.h"
#include "engine/Resources.h"
#include "level/board/BubbleSpawner.h"
#include "level/hud/GameUI.h"
#include "level/powers/MuTong.h"
#include "meta/BuyDaojuPanel.h"
#include "meta/BuyGangUIPanel.h"
#include "meta/BuyLivesChinaUIPanel.h"
#include "meta/BuyLivesPanel.h"
#include "meta/BuySkillUIChinaPanel.h"
#include "meta/ChinaPay.h"
#include "meta/ChinaShopPanel.h"
#include "meta/NowBuyBubbleUIPanel.h"
#include "meta/PayMaskPanel.h"
#include "meta/ShopDaoju.h"
#include "meta/StoreWindow.h"
#include "meta/okbuyPanel.h"
#include "data/PayManager.h"
#include "scenes/templates/UiKit.h"

using eng::Node;
using eng::Vec2;
using namespace uikit;

namespace {

// Counts only when a new canvas is made; under an existing canvas the root helpers ignore it.
constexpr int kPanelOrder = 50;
constexpr const char* kShopDaoju = "Prefabs/UI/ShopDaoju";
constexpr const char* kShopProduct = "Prefabs/UI/ShopProduct";

// A button with a price: the coin (or gem) and the figure side by side.
Node* PriceButton(const std::string& name, Node* parent, Vec2 at, Vec2 size, const std::string& face) {
    // Starts from an empty TextButton and makes room for the coin. On a button 300 wide the label
    // moves 26 to the right and shrinks to 220, and the coin's centre lies at -106. A caller that
    // knows the price writes it into "Label" afterwards, as the shop's refresh button does.
    Node* b = TextButton(name, parent, at, size, face, "", 40);
    Node* label = b->Find("Label");
    label->SetLocalPosition({26, 4, 0});
    label->GetComponent<eng::RectTransform>()->sizeDelta = {size.x - 80, size.y - 16};
    Picture(Box("Coin", b, {-size.x / 2 + 44, 2}, {50, 50}), "Art/ui/coin");
    return b;
}

// The gold held, in the panel's lower band.
void Balance(Node* bg, float y) {
    Node* bal = Box("Balance", bg, {0, y}, {220, 56});
    Picture(bal, "Art/ui/inset", eng::Image::Type::Sliced);
    Picture(Box("Icon", bal, {-80, 0}, {44, 44}), "Art/ui/coin");
    Title(Box("Text", bal, {20, 0}, {150, 50}), 32);
}

// The shared purchase form: the goods, a remark, the price button and the gold held.
template <class P>
Node* BuildOffer(const std::string& name, Node* parent) {
    // The child names are the same for each P, so renaming one here affects all the panels built
    // from this form.
    Node* root = PanelRoot(name, parent, kPanelOrder);
    Node* bg = Backing(root, {600, 660});
    Picture(Box("Halo", bg, {0, 140}, {230, 230}), "Art/barrel/glow")->color = {1, 0.9f, 0.5f, 0.6f};
    Picture(Box("Icon", bg, {0, 140}, {150, 150}), "Art/ui/coin");
    Title(Box("Amount", bg, {0, 40}, {520, 60}), 44);
    PanelText(Box("Remark", bg, {0, -50}, {520, 100}), 28);
    Balance(bg, -140);
    PriceButton("BuyBtn", bg, {0, -235}, {300, 100}, "Art/ui/button_green");
    Node* video = TextButton("BuyBtn2", bg, {0, -340}, {300, 90}, "Art/ui/button_blue", "", 30);
    video->SetActive(false);  // the rewarded-video slot waits for adverts
    // The component goes on last, when the whole tree stands, so it can find its children from the
    // moment it is attached.
    root->AddComponent<P>();
    return root;
}

// Unlike the shared form, this panel shows two priced offers at once, so BuyBtn2 starts visible
// here. The amount is written over the heart, at the same position.
Node* BuildLives(Node* parent) {
    Node* root = PanelRoot("BuyLivesChinaUIPanel", parent, kPanelOrder);
    Node* bg = Backing(root, {600, 760});
    Picture(Box("Icon", bg, {0, 200}, {150, 140}), "Art/ui/heart");
    Title(Box("Amount", bg, {0, 200}, {150, 80}), 56);
    PanelText(Box("Remark", bg, {0, 95}, {520, 60}), 30);
    Balance(bg, 30);
    // Two offers, each with its caption over its price button.
    PanelText(Box("RefillTitle", bg, {0, -45}, {520, 40}), 28);
    PriceButton("BuyBtn", bg, {0, -115}, {360, 100}, "Art/ui/button_green");
    Picture(Box("Clock", bg, {-200, -205}, {60, 60}), "Img/SigninUI/signin_icon_12");
    PanelText(Box("UnlimitedTitle", bg, {30, -205}, {440, 40}), 28);
    PriceButton("BuyBtn2", bg, {0, -280}, {360, 100}, "Art/ui/button_orange");
    root->AddComponent<BuyLivesChinaUIPanel>();
    return root;
}

// The plain variant: its buttons carry no coin and there is no balance band, so a component used
// here must not expect those nodes.
Node* BuildBuyLives(Node* parent) {
    Node* root = PanelRoot("BuyLivesPanel", parent, kPanelOrder);
    Node* bg = Backing(root, {600, 560});
    Picture(Box("Icon", bg, {0, 110}, {150, 140}), "Art/ui/heart");
    Title(Box("Amount", bg, {0, 110}, {150, 80}), 56);
    TextButton("BuyBtn", bg, {0, -60}, {300, 100}, "Art/ui/button_green", "", 40);
    TextButton("BuyBtn2", bg, {0, -180}, {300, 90}, "Art/ui/button_orange", "", 34);
    root->AddComponent<BuyLivesPanel>();
    return root;
}

// ---- The shop -------------------------------------------------------------------------------

Node* BuildShopDaoju(Node* parent) {
    Node* n = Box("ShopDaoju", parent, {0, 0}, {166, 186});
    Picture(n, "Art/ui/inset", eng::Image::Type::Sliced)->raycastTarget = true;
    // The entry gets its parts through fields as they are built, not by name, so a part added here
    // needs its field set too.
    auto* entry = n->AddComponent<ShopDaoju>();
    entry->icon = Picture(Box("Icon", n, {0, 34}, {96, 96}), "Art/ui/coin");
    entry->amount = Title(Box("Amount", n, {0, -22}, {150, 36}), 26);
    Node* line = Box("PriceLine", n, {18, -64}, {150, 40});
    entry->priceIcon = Picture(Box("PriceIcon", line, {-44, 0}, {34, 34}), "Art/ui/coin");
    entry->price = Title(Box("Price", line, {6, 0}, {70, 36}), 26);
    entry->oldPrice = PanelText(Box("OldPrice", n, {-60, -64}, {44, 30}), 18);
    // The strike hangs under the old price's own node, so hiding that node takes the line with it.
    Picture(Box("Strike", entry->oldPrice->node(), {0, 0}, {40, 3}), "Art/ui/bar_fill")->color = {0.8f, 0.1f, 0.1f, 1};
    Node* badge = Box("Sale", n, {52, 70}, {74, 40});
    Picture(badge, "Art/ui/badge", eng::Image::Type::Sliced);
    entry->sale = Label(Box("Text", badge, {0, 0}, {74, 36}), 20);
    entry->saleBadge = badge;
    Node* mask = Box("Mask", n, {0, 0}, {166, 186});
    // Shade leaves raycasts off: the mask only dims the entry, and a click still goes through to
    // the button and ClickBuy.
    entry->mask = Shade(mask);
    Picture(Box("Tick", mask, {0, 10}, {80, 80}), "Art/ui/tick");
    mask->SetActive(false);
    n->AddComponent<eng::Button>()->onClick = [e = eng::Ref<ShopDaoju>(entry)] {
        if (e) e->ClickBuy();
    };
    return n;
}

// A bare row with no component and no click action. Whoever creates it has to fill in the texts,
// icon and action through the child names.
Node* BuildShopProduct(Node* parent) {
    Node* n = Box("ShopProduct", parent, {0, 0}, {540, 150});
    Picture(n, "Art/ui/inset", eng::Image::Type::Sliced);
    Picture(Box("Icon", n, {-205, 0}, {104, 104}), "Art/ui/coin");
    Title(Box("Title", n, {-30, 44}, {290, 40}), 28);
    PanelText(Box("Detail", n, {-30, -16}, {300, 84}), 17);
    TextButton("BuyBtn", n, {170, 0}, {170, 90}, "Art/ui/button_green", "", 30);
    return n;
}

Node* BuildShop(Node* parent) {
    Node* root = PanelRoot("ChinaShopPanel", parent, kPanelOrder);
    Node* bg = Backing(root, {640, 1100});
    // Backing creates this child, so its name must stay the same in both places.
    bg->Find("Title")->GetComponent<eng::Text>()->text = GameUI::Caption("ChinaShopTitle");
    // Balances under the ribbon.
    const char* balances[][2] = {{"Gold", "Art/ui/coin"}, {"GB", "Art/ui/gem"}};
    // The two balances mirror each other, at x -130 and 130. Their node names tell them apart.
    for (int i = 0; i < 2; ++i) {
        Node* b = Box(balances[i][0], bg, {-130.f + 260 * i, 420}, {220, 56});
        Picture(b, "Art/ui/inset", eng::Image::Type::Sliced);
        Picture(Box("Icon", b, {-80, 0}, {44, 44}), balances[i][1]);
        Title(Box("Text", b, {20, 0}, {150, 50}), 30);
    }
    // Tab and page share a number in their names, which is what pairs them. The tabs stand at
    // -200, 0 and 200, leaving 10 units between them.
    for (int p = 0; p < 3; ++p) {
        TextButton("Tab" + std::to_string(p), bg, {-200.f + 200 * p, 340}, {190, 74}, "Art/ui/button_blue",
                   GameUI::Caption("ChinaShopTab" + std::to_string(p)), 28);
        // All three pages lie on the same spot and are left active here, so showing just one is up
        // to the code that runs the panel.
        Node* page = Box("Page" + std::to_string(p), bg, {0, -60}, {600, 700});
        // The list is an anchor one unit high for the entries to hang from; page 1 starts its list
        // 30 units higher.
        Box("List", page, {0, p == 1 ? 265.f : 235.f}, {600, 1});
        // Page 1 gets no note because its countdown and refresh button take up that band, at y
        // -425.
        if (p != 1) {
            Node* note = Box("Note", page, {0, -440}, {560, 60});
            PanelText(note, 24);
            note->SetActive(false);
        }
    }
    Node* items = bg->Find("Page1");
    PanelText(Box("CountdownTitle", items, {-185, -425}, {210, 40}), 22, GameUI::Caption("ChinaShopNext"));
    Title(Box("Countdown", items, {10, -425}, {160, 44}), 30);
    Node* refresh = PriceButton("RefreshBtn", items, {200, -425}, {170, 74}, "Art/ui/button_orange");
    // The figure comes from the panel's own constant, so the label follows when the price changes.
    refresh->Find("Label")->GetComponent<eng::Text>()->text = std::to_string(ChinaShopPanel::kPaidRotationPrice);
    root->AddComponent<ChinaShopPanel>();
    return root;
}

// ---- Hooks ------------------------------------------------------------------------------------

// A booster's count on the screens that show one: the level's buttons, the start screen's slots.
void ShowBoosterCounts(int booster) {
    // Numbers from 4 up are passed on as they are and lower ones become 100: booster 5 gives 5,
    // booster 2 gives 100.
    if (GameUI* hud = GameUI::instance.get()) hud->ResSkillCount(booster >= 4 ? booster : 100);
    // Either screen may be absent and is then skipped. The slots reload their counts whichever
    // booster changed.
    for (const char* screen : {"PlayPanel", "PlayUI"})
        if (Node* start = Node::FindGlobal(screen)) {
            std::vector<PlaySkillSelect*> slots;
            start->GetComponentsInChildren(slots);
            for (PlaySkillSelect* slot : slots) slot->LoadSKillCount();
        }
}

// None of these hooks captures anything. They fetch the live objects on each call, so setting them
// once serves later levels too.
void ConnectStore() {
    GameUI::hooks.addRewardAll = [](int kind, int count) {
        GameUI* hud = GameUI::instance.get();
        // Rewards can arrive outside a level; the call then gets a null node and false in place of
        // the HUD.
        ChinaPay::addRewardAll(kind, count, hud ? hud->node() : nullptr, hud != nullptr, "boss", "def", "def");
    };
    GameUI::hooks.OpenNowBuyBubble = [] { UI::Instance().OpenPanel(UIPanelType::NowBuyBubbleUI); };
    // The type is kept in a static, so it can be set before a panel exists.
    MuTong::hooks.SetGangType = [](int iType) { BuyGangUIPanel::iGangType = iType; };
    PayManager& pay = PayManager::Instance();
    // Charges the barrel only if the board, the barrel node and its MuTong are all there; if one
    // is missing, the call does nothing.
    pay.hooks.ChargeGang = [] {
        if (BubbleSpawner* board = BubbleSpawner::Instance.get())
            if (Node* barrel = board->buyskillGang.get())
                if (auto* mt = barrel->GetComponent<MuTong>()) mt->AddSkill();
    };
    pay.hooks.LoadSkill = ShowBoosterCounts;
    // A reward kind is not a booster number, so it is converted before the counts are refreshed.
    ChinaPay::hooks.SkillRefresh = [](int kind) { ShowBoosterCounts(ChinaPay::BoosterOfKind(kind)); };
    // Moves, price and purchase all come from the same class, which keeps the lose panel's offer
    // in line with what it buys.
    LosePanel::offer.moves = NowBuyBubbleUIPanel::Moves;
    LosePanel::offer.gold = NowBuyBubbleUIPanel::Cost;
    LosePanel::offer.buy = [] { return NowBuyBubbleUIPanel::BuyMoves(); };
}

}  // namespace

void RegisterStoreTemplates() {
    using R = eng::Resources;
    const auto& paths = UI::Instance().PanelPaths();
    // at() throws for a type without a path, so a gap in the path table shows up at registration.
    // The builder is a plain function pointer, so lambdas passed here cannot capture.
    auto reg = [&](UIPanelType type, Node* (*build)(Node*)) { R::RegisterTemplate(paths.at(type), build); };
    reg(UIPanelType::ChinaShop, BuildShop);
    reg(UIPanelType::BuyLivesChinaUI, BuildLives);
    reg(UIPanelType::BuyLives, BuildBuyLives);
    reg(UIPanelType::BuySkillUIChina, [](Node* p) { return BuildOffer<BuySkillUIChinaPanel>("BuySkillUIChinaPanel", p); });
    reg(UIPanelType::BuySkillUI, [](Node* p) { return BuildOffer<BuySkillUIPanel>("BuySkillUIPanel", p); });
    reg(UIPanelType::BuyGangUI, [](Node* p) { return BuildOffer<BuyGangUIPanel>("BuyGangUIPanel", p); });
    reg(UIPanelType::NowBuyBubbleUI, [](Node* p) { return BuildOffer<NowBuyBubbleUIPanel>("NowBuyBubbleUIPanel", p); });
    reg(UIPanelType::BuyDaoju, [](Node* p) { return BuildOffer<BuyDaojuPanel>("BuyDaojuPanel", p); });
    reg(UIPanelType::okbuyPanel, [](Node* p) { return BuildOffer<okbuyPanel>("okbuyPanel", p); });
    reg(UIPanelType::PayMaskPanel, [](Node* p) { return BuildOffer<PayMaskPanel>("PayMaskPanel", p); });
    // Pairs each window with the panel it stands for. The names mostly agree, but BuyLivesUI goes
    // with BuyLives. The BuyDaoju, okbuyPanel and PayMaskPanel panels have no window here.
    const std::pair<EnumUIType, UIPanelType> windows[] = {
        {EnumUIType::ChinaShopUI, UIPanelType::ChinaShop},         {EnumUIType::BuyLivesChinaUI, UIPanelType::BuyLivesChinaUI},
        {EnumUIType::BuySkillUIChina, UIPanelType::BuySkillUIChina}, {EnumUIType::BuySkillUI, UIPanelType::BuySkillUI},
        {EnumUIType::BuyGangUI, UIPanelType::BuyGangUI},           {EnumUIType::NowBuyBubbleUI, UIPanelType::NowBuyBubbleUI},
        {EnumUIType::BuyLivesUI, UIPanelType::BuyLives},
    };
    // Both types are copied into the lambda because the table is local and is gone before a window
    // is built.
    for (const auto& pair : windows)
        R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(pair.first), [window = pair.first, panel = pair.second](Node* parent) {
            const std::string path = UIPathDefines::GetPrefabPathByType(window);
            // Names the root after the last part of the path: "a/b/Shop" gives "Shop". Without a
            // slash, rfind's npos plus one wraps to 0 and the whole path is used.
            Node* root = ScreenRoot(path.substr(path.rfind('/') + 1), parent, kPanelOrder);
            auto* w = root->AddComponent<StoreWindow>();
            // Both fields are set only after AddComponent returns, so StoreWindow cannot rely on
            // them while it is being attached.
            w->type = window;
            w->panelType = panel;
            return root;
        });
    R::RegisterTemplate(kShopDaoju, BuildShopDaoju);
    R::RegisterTemplate(kShopProduct, BuildShopProduct);
    ConnectStore();
}
