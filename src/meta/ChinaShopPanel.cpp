/*
 * Runs the shop: three pages behind tabs, with the rotating item offers and the product lists
 * built when the panel opens. The offers live in the user data as a list of row numbers, one row
 * for the second balance, bought marks and the time of the last timed rotation; the static methods
 * work on that store without an open panel. Create9Shop asks RotateOffers for the rows, which
 * draws new ones only when due, and builds an entry for each. OnUpdate drives the countdown and
 * calls Create9Shop again once the time is up.
 */
#include "meta/ChinaShopPanel.h"

#include <algorithm>

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "data/TestScript.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "level/hud/GameUI.h"
#include "meta/PurchaseService.h"
#include "meta/ShopDaoju.h"

namespace {

using DM = DataManager;

constexpr int kBoosters = 6;       // boosters 1..6 are offered as reward kinds 4..9
// Ordinary offers take three rows a slot, 1 to 33 for the eleven slots. Booster kinds 4 to 9 land
// in slots 3 to 8, so their rows are 34 to 39, clear of the ordinary ones and within kMarks.
constexpr int kBoosterOfferRow = 31;  // slot i's 24-hour booster offer is row i + 31
constexpr int kManyRotations = 4;     // from this many paid rotations a day, a second booster offer

// The day is part of the key, so each day's paid rotations are counted apart.
std::string TodayKey() { return "DB_ResDaoju" + Util::GetNowTime_Day(); }

// Pages in the order of their tabs.
constexpr ChinaShopPanel::Page kPages[] = {ChinaShopPanel::Page::libao, ChinaShopPanel::Page::daoju,
                                           ChinaShopPanel::Page::zuanshi};

}  // namespace

// ---- Opening ---------------------------------------------------------------------------------

void ChinaShopPanel::OpenOnPage(Page page) {
    // The flags are set before the panel opens because InitUI picks its first page from them. A
    // shop that is already open does not run InitUI again here, so it is turned by ShowPage.
    DataManager& dm = DataManager::Instance();
    dm.ChinaShopOpenZuanshi = page == Page::zuanshi;
    dm.ChinaShopOpendaoju = page == Page::daoju;
    if (ChinaShopPanel* open = instance.get()) {
        open->ShowPage(page);
        // Whatever asked for it sits above the shop: the shop comes back on top.
        while (UI::Instance().GetTopPanelType() != UIPanelType::ChinaShop && UI::Instance().GetPanelCount() > 0)
            UI::Instance().ClosePanel(false, false);
        return;
    }
    UI::Instance().OpenPanel(UIPanelType::ChinaShop);
}

// ---- The item offers -----------------------------------------------------------------------

std::vector<int> ChinaShopPanel::StoredOffers() {
    // Reads the comma-ended list that RotateOffers writes: "4,8," gives 4 and 8, and the last
    // comma adds no entry. Pieces that do not parse to a positive number are dropped, which leaves
    // the list short of kSlots and makes RotateOffers draw afresh.
    std::vector<int> rows;
    const std::string list = DM::GetUserDataS("DB_RDaojuList");
    for (std::size_t from = 0; from < list.size();) {
        std::size_t to = list.find(',', from);
        if (to == std::string::npos) to = list.size();
        const int row = std::atoi(list.substr(from, to - from).c_str());
        if (row > 0) rows.push_back(row);
        from = to + 1;
    }
    return rows;
}

int ChinaShopPanel::GBOffer() { return DM::GetUserDataI("DB_RDaojuGB"); }

int ChinaShopPanel::GetRandom(int NoR1, int NoR2) {
    int weights[kBoosters];
    int sum = 0;
    for (int n = 1; n <= kBoosters; ++n) {
        const int kind = n + 3;
        const int used = TestScript::Instance().GetInt(DM::SDBNO + "DB_UseDaoju" + std::to_string(n), 1);
        // A booster weighs its use count plus one, so an unused one can still be drawn. The kinds
        // passed in count as used once and weigh 2; they stay possible, which is why RotateOffers
        // draws again on a clash.
        weights[n - 1] = (kind == NoR1 || kind == NoR2 ? 1 : std::max(used, 0)) + 1;
        sum += weights[n - 1];
    }
    // The pick walks the running sum: with six weights of 2 the sum is 12, and a pick of 5 passes
    // 2 and 4, stops at 6 and returns kind 6.
    const int pick = eng::Random::Range(0, sum);
    int running = 0;
    for (int n = 1; n <= kBoosters; ++n) {
        running += weights[n - 1];
        if (running >= pick) return n + 3;
    }
    return kBoosters + 3;
}

bool ChinaShopPanel::Bought(int row) { return DM::GetUserDataI("DB_BuyDaojuRecording" + std::to_string(row)) == 1; }

int ChinaShopPanel::PaidRotationsToday() { return DM::GetUserDataI(TodayKey()); }

bool ChinaShopPanel::PaidWithGB(int row) {
    // Two kinds of row use the second balance: the one drawn at the last rotation, and a row whose
    // "number" cell is 100.
    return row == GBOffer() || CellInt(DM::Instance().dDataBuyDaojuList, std::to_string(row), "number") == 100;
}

bool ChinaShopPanel::DueByTime() {
    // The comparison is strict: at exactly 28800 seconds the countdown already reads zero, and the
    // rotation falls due one second later.
    return Util::GetNowTime() - DM::GetUserDataT("DB_RDaojuList_Time") > kRotationSeconds;
}

int ChinaShopPanel::SecondsToRotation() {
    return static_cast<int>(std::max<long long>(DM::GetUserDataT("DB_RDaojuList_Time") + kRotationSeconds - Util::GetNowTime(), 0));
}

std::vector<int> ChinaShopPanel::RotateOffers(bool bmoney) {
    const long long now = Util::GetNowTime();
    const bool byTime = DueByTime();
    std::vector<int> rows = StoredOffers();
    // Stored offers are kept only if they are not due, not paid for anew and complete; a list of
    // any other length is replaced.
    if (!byTime && !bmoney && static_cast<int>(rows.size()) == kSlots) return rows;

    // The upper bound is exclusive, so r is 1 to 5 and names the slot, counted from one, whose row
    // is paid with the second balance. The booster slots k1 and k2 are drawn until they differ
    // from r, since a booster offer there would replace the row stored as DB_RDaojuGB.
    const int r = eng::Random::Range(1, 6);
    int k1 = GetRandom(0, 0);
    while (k1 == r) k1 = GetRandom(0, 0);
    const int f = PaidRotationsToday();
    int k2 = 0;
    if (f >= kManyRotations) {
        k2 = GetRandom(k1, 0);
        while (k2 == r || k2 == k1) k2 = GetRandom(k1, 0);
    }
    // Marks belong to rows, not to rotations. A row can be drawn again, and without this reset it
    // would come back as already bought.
    for (int n = 1; n <= kMarks; ++n) DM::SaveUserDate("DB_BuyDaojuRecording" + std::to_string(n), 0);

    // A and B split the draw t into three tiers, and paid rotations shift the odds to the higher
    // rows. With f = 0 they are 90 and 60; with f = 4 they are 86 and 44. For slot 2 and f = 0, t
    // = 70 gives row 8, t = 95 row 9 and t = 30 row 7.
    const double A = 100 - (0.01 * f + 0.1) * 100;
    const double B = A - (0.03 * f + 0.3) * 100;
    rows.assign(kSlots, 0);
    int gb = 0;
    std::string list;
    for (int i = 0; i < kSlots; ++i) {
        const int t = eng::Random::Range(1, 100);
        int row = t > A ? 3 * i + 3 : t > B ? 3 * i + 2 : 3 * i + 1;
        if (i == r - 1) gb = row;
        if (i == k1 - 1 || (k2 != 0 && i == k2 - 1)) row = i + kBoosterOfferRow;
        rows[static_cast<std::size_t>(i)] = row;
        list += std::to_string(row) + ",";
    }
    DM::SaveUserDate("DB_RDaojuList", list);
    DM::SaveUserDate("DB_RDaojuGB", gb);
    // Only a rotation due by time restarts the eight hours; a paid one in between leaves the
    // countdown running.
    if (byTime) DM::SaveUserDate("DB_RDaojuList_Time", now);
    return rows;
}

// ---- The panel -----------------------------------------------------------------------------

void ChinaShopPanel::SetAllMemberValue() {
    goldText_ = Control<eng::Text>("bg/Gold/Text");
    gbText_ = Control<eng::Text>("bg/GB/Text");
    countdown_ = Control<eng::Text>("bg/Page1/Countdown");
    offerList_ = eng::Ref<eng::Node>(node()->Find("bg/Page1/List"));
    for (int p = 0; p < 3; ++p) {
        // The number in the node names is the index into kPages, so the order of pages and tabs in
        // the prefab must match that table.
        pages_[p] = eng::Ref<eng::Node>(node()->Find("bg/Page" + std::to_string(p)));
        tabs_[p] = eng::Ref<eng::Node>(node()->Find("bg/Tab" + std::to_string(p)));
    }
    BindButton("bg/Tab0", &ChinaShopPanel::Clicklibaoobj);
    BindButton("bg/Tab1", &ChinaShopPanel::Clicklidaojuobj);
    BindButton("bg/Tab2", &ChinaShopPanel::Clickzuanshiobj);
    BindButton("bg/Page1/RefreshBtn", &ChinaShopPanel::OnRefresh);
    BindButton("bg/CloseButton", &ChinaShopPanel::OnCloseButton);
}

void ChinaShopPanel::InitUI() {
    instance = this;
    DataManager& dm = DataManager::Instance();
    // The callback holds a reference and tests it, so a balance change after the panel is gone
    // does nothing. The returned handle is kept because OnDestroy needs it to remove the view.
    balanceView_ = PayManager::Instance().AddBalanceView([self = eng::Ref<ChinaShopPanel>(this)] {
        if (self) self->LoadDataShopUI();
    });
    BaseUIAnimation::SetPropTarget("gold", node()->Find("bg/Gold/Icon"));
    BaseUIAnimation::SetPropTarget("gb", node()->Find("bg/GB/Icon"));
    LoadDataShopUI();
    Create9Shop(false, true);
    BuildProducts("ChinaPay", node()->Find("bg/Page0/List"));
    BuildProducts("PayGold", node()->Find("bg/Page2/List"));
    // The currency flag wins if both are set; with neither, the gift packs show.
    ShowPage(dm.ChinaShopOpenZuanshi ? Page::zuanshi : dm.ChinaShopOpendaoju ? Page::daoju : Page::libao);
}

void ChinaShopPanel::OnDestroy() {
    PayManager::Instance().RemoveBalanceView(balanceView_);
    GeneratedPanelBase::OnDestroy();
}

void ChinaShopPanel::ShowPage(Page page) {
    page_ = page;
    for (int p = 0; p < 3; ++p) {
        const bool shown = kPages[p] == page;
        if (eng::Node* n = pages_[p].get()) n->SetActive(shown);
        if (eng::Node* t = tabs_[p].get()) t->SetLocalScale(shown ? 1.08f : 0.94f);
        if (eng::Node* t = tabs_[p].get())
            if (auto* img = t->GetComponent<eng::Image>()) img->color = shown ? eng::Color::White() : eng::Color(0.75f, 0.75f, 0.8f, 1);
    }
}

void ChinaShopPanel::LoadDataShopUI() {
    if (eng::Text* t = goldText_.get()) t->text = std::to_string(PayManager::Gold());
    if (eng::Text* t = gbText_.get()) t->text = std::to_string(PayManager::GB());
}

void ChinaShopPanel::Create9Shop(bool bmoney, bool /*binit*/) {
    // The rotation runs before the list node is checked, so the stored offers move on even if
    // there is nowhere to show them.
    const std::vector<int> rows = RotateOffers(bmoney);
    eng::Node* list = offerList_.get();
    if (!list) return;
    for (auto& e : entries_)
        if (e) eng::Destroy(e->node());
    entries_.clear();
    constexpr int kColumns = 3;
    constexpr float kCellW = 176, kCellH = 186;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        eng::Node* n = eng::Resources::Instantiate("Prefabs/UI/ShopDaoju", list);
        if (!n) return;
        const int col = static_cast<int>(i) % kColumns, line = static_cast<int>(i) / kColumns;
        n->SetLocalPosition({(col - 1) * kCellW, -line * kCellH, 0});
        auto* entry = n->GetComponent<ShopDaoju>();
        entry->SetType(rows[i]);
        entries_.emplace_back(entry);
    }
    // No real countdown value is negative, so the next OnUpdate writes the text whatever it showed
    // before.
    shownSecond_ = -1;
}

ShopDaoju* ChinaShopPanel::Entry(int row) const {
    for (const auto& e : entries_)
        if (e && e->row() == row) return e.get();
    return nullptr;
}

void ChinaShopPanel::OnUpdate() {
    // Taken before a possible rotation, so the frame that rotates still shows 00:00:00 and the
    // next one shows the new countdown.
    const int left = SecondsToRotation();
    if (DueByTime()) Create9Shop(false, false);
    // The text is rewritten only when the second changes; 5025 seconds, for example, reads
    // 01:23:45.
    if (left == shownSecond_) return;
    shownSecond_ = left;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
    if (eng::Text* t = countdown_.get()) t->text = text;
}

void ChinaShopPanel::OnRefresh() {
    if (!BaseUIAnimation::bClickButton) return;
    BaseUIAnimation::ClickButton(nullptr);
    // Only opens the confirmation; no gold is taken and no offer changes here.
    UI::Instance().OpenPanel(UIPanelType::okbuyPanel);
}

void ChinaShopPanel::BuildProducts(const std::string& table, eng::Node* list) {
    if (!list) return;
    PurchaseService& service = PurchaseService::Get();
    float y = 0;
    for (const Product& p : service.ListProducts()) {
        // Both product pages draw on one product list, and the table name picks the page's share.
        // The y step comes after this test, so skipped products leave no gap.
        if (p.table != table) continue;
        eng::Node* n = eng::Resources::Instantiate("Prefabs/UI/ShopProduct", list);
        if (!n) return;
        n->SetLocalPosition({0, y, 0});
        y -= 170;
        if (auto* icon = n->Find("Icon")->GetComponent<eng::Image>()) icon->sprite = eng::Resources::LoadSprite(p.icon);
        if (auto* t = n->Find("Title")->GetComponent<eng::Text>()) t->text = p.title;
        if (auto* t = n->Find("Detail")->GetComponent<eng::Text>()) t->text = p.detail;
        eng::Node* buy = n->Find("BuyBtn");
        auto* label = buy->Find("Label")->GetComponent<eng::Text>();
        // Without a purchase service the products stay listed, but greyed and with no purchase
        // handler attached.
        if (!service.Available()) {
            label->text = GameUI::Caption("PayUnavailable");
            label->fontSize = 22;
            if (auto* img = buy->GetComponent<eng::Image>()) img->color = eng::Color(0.6f, 0.6f, 0.6f, 1);
            buy->GetComponent<eng::Button>()->interactable = false;
            continue;
        }
        label->text = p.price;
        // The id is copied into the handler, which runs long after the loop variable is gone.
        BtnAnimationBase::Add(buy, NewBtnType::NONE, [id = p.id, at = eng::Ref<eng::Node>(n)] {
            PurchaseService::Get().Buy(id, at.get());
        });
    }
    if (!service.Available())
        if (eng::Node* note = list->parent()->Find("Note"))
            if (auto* t = note->GetComponent<eng::Text>()) {
                note->SetActive(true);
                t->text = GameUI::Caption("PayUnavailableNote");
            }
}
